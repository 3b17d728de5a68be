#pragma once
// File and device errors with the original's numbers and texts.
#include <QString>
#include <stdexcept>

namespace err {
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIO = 57;
inline constexpr int DiskFull = 61;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int BadRecordNumber = 63;
}  // namespace err

// The original's text for an error number ("File not found" for 53, ...).
QString errorDescription(int number);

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
