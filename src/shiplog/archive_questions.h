#pragma once
// The boxes of the archive copy ("월보용보관") where the day's archive holds
// loads the log lacks, is cut short or is no archive, and where the log
// screen's corrections cannot be read: what the clerk is told and which
// answer keeps what. The answer by Enter keeps every load once, on its own
// day: it never counts a corrected load twice and never files the log under
// another day's date.
#include "shiplog/log_day_end.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Dialogs;

namespace shiplog {

// The loads to let go (as archiveLog takes them), or nothing where the clerk
// stops the copy. day: the typed yyyymmdd date.
std::optional<QByteArray> askWhatGoes(Dialogs& dialogs, const QString& day, const ArchiveCheck& check);

}  // namespace shiplog
