#pragma once
// Reads back what print jobs sent to "lpt1:" (by default <home>/lpt1.prn).
#include "platform/machine_paths.h"

#include <QByteArray>
#include <QFile>
#include <QList>

class PrinterCapture {
public:
    explicit PrinterCapture(const MachinePaths& paths) : path_(paths.printerPath()) { }

    // Every byte printed so far.
    QByteArray bytes() const
    {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The printed lines, each without its CR LF.
    QList<QByteArray> lines() const
    {
        QList<QByteArray> out = bytes().split('\n');
        if (!out.isEmpty() && out.back().isEmpty())
            out.removeLast();
        for (QByteArray& l : out) {
            if (l.endsWith('\r'))
                l.chop(1);
        }
        return out;
    }
    void clear() const { QFile::remove(path_); }
    const QString& path() const { return path_; }

private:
    QString path_;
};
