#pragma once
// Names of the admixture classes a mix and an order line store as one digit.
#include <QString>

// "지연제    ", "조강제    " or "고유동화제" (ten columns) for the stored class
// "1", "2" or "3"; an empty text for any other class ("4" is named by the record).
QString admixtureClassName(const QString& cls);
