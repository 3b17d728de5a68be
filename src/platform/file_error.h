#pragma once
// File and device errors with the office's error numbers and the office
// platform's (Korean) texts.
#include <QString>

#include <stdexcept>

namespace err {
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIO = 57;
inline constexpr int DiskFull = 61;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileNumber = 52;
inline constexpr int InternalError = 51;  // an escaping error that is not a file error
inline constexpr int InvalidPropertyValue = 380;
// The communication errors of a serial line, numbered as the office knows them.
inline constexpr int CommInvalidPort = 8002;
inline constexpr int CommPortAlreadyOpen = 8005;
inline constexpr int CommHardwareUnavailable = 8010;
inline constexpr int CommPortNotOpen = 8012;
inline constexpr int CommSetStateFailed = 8015;
}  // namespace err

// The platform's text for an error number ("파일을 찾을 수 없습니다." for 53, ...).
QString errorDescription(int number);

// The error box for a trapped error: description, two blanks, the
// number with its leading blank, two CRs and the closing sentence.
QString errorReportText(int number, const QString& description);
// Its title, "Error Message" and eleven blanks.
QString errorReportTitle();

// An error the screens report with its text and number.
class AppError : public std::runtime_error {
public:
    explicit AppError(int number, QString description = {});
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};
