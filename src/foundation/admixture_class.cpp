/*
 * Maps a stored admixture class digit to its fixed ten-column name.
 */
#include "foundation/admixture_class.h"

using namespace Qt::Literals::StringLiterals;

QString admixtureClassName(const QString& cls)
{
    if (cls == u"1"_s)
        return u"지연제    "_s;
    if (cls == u"2"_s)
        return u"조강제    "_s;
    if (cls == u"3"_s)
        return u"고유동화제"_s;
    return {};
}
