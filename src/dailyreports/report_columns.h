#pragma once
// The columns the daily report lines are made of besides the material
// columns (material_columns.h): stored texts in their exact display width and
// masked numbers right-aligned. Sums are exact (ten-thousandths) and rounded
// only when printed.
#include "dailyreports/material_columns.h"
#include "foundation/report_totals.h"

#include <QString>

// The text in exactly `width` display columns: blank-filled, cut at the width
// (a double-width character crossing it becomes a blank).
QString FixedColumns(const QString& text, int width);

// A value in ten-thousandths with the mask "0", "0.0" or "0.00" (0, 1 or 2
// decimals), right-aligned in `width` columns; a longer text is kept whole.
QString MaskedColumn(qint64 units, int decimals, int width);
// A whole number (a count) with the mask "0" in `width` columns.
QString MaskedCount(qint64 count, int width);

// Appending forms, for lines built column by column (a masked value:
// AppendMasked, decimal_sum.h). The end of every detail line: the 13 values
// in 6 columns each (78 columns).
void AppendMaterialColumns(QString& line, const MaterialUnits& values);
// A stored field's bytes in exactly `width` columns (FixedColumns of the
// decoded field); ASCII bytes are taken as they are, without decoding.
void AppendStored(QString& line, QByteArrayView field, int width);
