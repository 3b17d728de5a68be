#include "platform/printer.h"

#include "platform/cp949.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <QFileInfo>

#include <cerrno>

PrintJob::PrintJob(const MachinePaths& paths)
{
    const QString path = paths.printerPath();
    const QFileInfo info(path);
    // A printer device that is not there (unplugged, switched off) is never
    // replaced by a plain file of that name.
    if (path.startsWith(u"/dev/") && !info.exists())
        throw AppError(err::DeviceUnavailable);
    if (!QFileInfo(info.absolutePath()).isDir())
        throw AppError(err::PathNotFound);
    if (info.isDir())
        throw AppError(err::PathFileAccess);
    out_ = std::make_unique<QFile>(path);
    // A regular file (the default lpt1.prn) collects every job; a device
    // (/dev/usb/lp0, /dev/lp0) is written as it is.
    const bool device = info.exists() && !info.isFile();
    const QIODevice::OpenMode mode = device ? (QIODevice::WriteOnly | QIODevice::Unbuffered)
                                            : (QIODevice::WriteOnly | QIODevice::Append);
    errno = 0;
    if (!out_->open(mode)) {
        const int number = files::errorNumber(*out_);
        out_.reset();
        throw AppError(number);
    }
}

PrintJob::~PrintJob()
{
    if (out_)
        out_->close();
}

void PrintJob::printRaw(const QByteArray& bytes)
{
    if (!out_)
        throw AppError(err::BadFileNumber);
    QByteArray line = bytes;
    line.append("\r\n");
    errno = 0;
    if (out_->write(line) != line.size())
        throw AppError(files::errorNumber(*out_));
}

void PrintJob::printLine(const QString& line) { printRaw(cp949::encode(line)); }

void PrintJob::close()
{
    if (!out_)
        return;
    errno = 0;
    const bool flushed = out_->flush();
    const int number = flushed ? 0 : files::errorNumber(*out_);
    out_->close();
    out_.reset();
    if (!flushed)
        throw AppError(number);
}

QString printableText(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(u' ');
    }
    return out;
}
