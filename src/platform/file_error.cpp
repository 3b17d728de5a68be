#include "platform/file_error.h"

using namespace Qt::Literals::StringLiterals;

QString errorDescription(int number)
{
    switch (number) {
    case 5: return u"Invalid procedure call or argument"_s;
    case 6: return u"Overflow"_s;
    case 7: return u"Out of memory"_s;
    case 9: return u"Subscript out of range"_s;
    case 13: return u"Type mismatch"_s;
    case 51: return u"Internal error"_s;
    case 52: return u"Bad file name or number"_s;
    case 53: return u"File not found"_s;
    case 54: return u"Bad file mode"_s;
    case 55: return u"File already open"_s;
    case 57: return u"Device I/O error"_s;
    case 58: return u"File already exists"_s;
    case 61: return u"Disk full"_s;
    case 62: return u"Input past end of file"_s;
    case 63: return u"Bad record number"_s;
    case 67: return u"Too many files"_s;
    case 68: return u"Device unavailable"_s;
    case 70: return u"Permission denied"_s;
    case 71: return u"Disk not ready"_s;
    case 75: return u"Path/File access error"_s;
    case 76: return u"Path not found"_s;
    case 380: return u"Invalid property value"_s;
    case 8002: return u"Invalid port number"_s;
    case 8005: return u"Port already open"_s;
    case 8010: return u"The hardware is not available"_s;
    case 8012: return u"Operation valid only when the port is open"_s;
    case 8015: return u"Could not set comm state"_s;
    default: return u"Application-defined or object-defined error"_s;
    }
}

QString errorReportText(int number, const QString& description)
{
    return description + u"  "_s + u' ' + QString::number(number) + u"\r\r"_s
        + u"작업 중 중대한 ERROR가 생겼습니다."_s;
}

QString errorReportTitle() { return u"Error Message           "_s; }

namespace {
std::string whatText(int number, const QString& description)
{
    return (description + u"  "_s + QString::number(number)).toStdString();
}
}  // namespace

AppError::AppError(int number, QString description)
    : std::runtime_error(whatText(number, description.isEmpty() ? errorDescription(number) : description)),
      number_(number), description_(description.isEmpty() ? errorDescription(number) : std::move(description))
{
}
