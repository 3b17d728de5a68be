#include "foundation/record_view.h"

#include "foundation/formatting.h"

#include <QByteArray>

QByteArrayView recordview::blankBytes(int length)
{
    static const QByteArray blanks(512, ' ');
    return QByteArrayView(blanks).first(std::min<qsizetype>(length, blanks.size()));
}

double NumericValue(QByteArrayView bytes)
{
    // Fields hold ASCII numbers; anything else ends the number as it does for
    // a text, so the Latin-1 widening keeps the result.
    return NumericValue(QString::fromLatin1(bytes));
}
