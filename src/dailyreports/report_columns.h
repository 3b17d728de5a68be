#pragma once
// The columns the daily report lines are made of besides the material
// columns (material_columns.h): stored texts in their exact display width and
// masked numbers right-aligned. Sums are exact (ten-thousandths) and rounded
// only here.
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

// The end of every detail line: the 13 values in 6 columns each (78 columns).
QString MaterialColumns(const MaterialUnits& values);

// Appending forms of the above, for lines built column by column.
void AppendMasked(QString& line, qint64 units, int decimals, int width);
void AppendMaterialColumns(QString& line, const MaterialUnits& values);
// A stored field's bytes in exactly `width` columns (FixedColumns of the
// decoded field); ASCII bytes are taken as they are, without decoding.
void AppendStored(QString& line, QByteArrayView field, int width);
