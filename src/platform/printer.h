#pragma once
// The text printer "lpt1:". One job opens it, writes whole CP949 lines each
// ended by CR LF, and closes it on every path (RAII).
#include "platform/machine_paths.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class PrintJob {
public:
    // Opens the printer; a regular file is appended to, a device written. Throws AppError.
    explicit PrintJob(const MachinePaths& paths);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Writes the line in CP949 followed by CR LF.
    void printLine(const QString& line);
    // Writes raw bytes followed by CR LF (control lines: form feed, ESC "C" n).
    void printRaw(const QByteArray& bytes);
    void formFeed() { printRaw(QByteArray(1, '\x0c')); }
    void close();

private:
    std::unique_ptr<QFile> out_;
};

// Control characters inside a field text print as blanks.
QString printableText(const QString& text);
