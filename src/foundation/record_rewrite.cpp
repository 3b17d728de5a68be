/*
 * Rewrites a file's leading bytes by joining them with the old file's remaining tail.
 */
#include "foundation/record_rewrite.h"

#include "platform/files.h"

void replaceLeadingBytes(const QString& hostPath, const QByteArray& bytes)
{
    QByteArray whole = bytes;
    if (files::exists(hostPath))
        whole += files::readAll(hostPath).mid(bytes.size());
    files::writeWhole(hostPath, whole);
}
