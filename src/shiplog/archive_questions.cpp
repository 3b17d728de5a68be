#include "shiplog/archive_questions.h"

#include "platform/dialogs.h"

using namespace Qt::Literals::StringLiterals;

namespace shiplog {

namespace {

// "2026-12-12 08:00:00 ~ 09:00:00", the date once where both are of one day.
QString span(const QString& first, const QString& last)
{
    if (first == last)
        return first;
    return first + u" ~ "_s + (first.left(10) == last.left(10) ? last.mid(11) : last);
}

QString loadsText(const ArchivedLoads& loads)
{
    return QString::number(loads.count()) + u"건 (출하일시 "_s + span(loads.first, loads.last) + u')';
}

QString datesText(const QString& first, const QString& last)
{
    return first == last ? first : first + u" ~ "_s + last;
}

const QString Earlier = u"출하 일보에서 수정되거나 판넬의 배합 기록으로 바뀌기 전의 내역입니다. "_s;

// A file that is no archive: kept aside, never merged; "확인" goes on.
bool setAsideAgreed(Dialogs& dialogs, const QString& day, const ArchiveCheck::NotAnArchive& odd)
{
    const QString file = u"il\\"_s + day + u".dat"_s;
    return dialogs.messageBox(
               u"월보용 보관 파일("_s + file + u", "_s + QString::number(odd.size)
                   + u"바이트)은 출하 기록으로 읽을 수 없는 파일입니다. "_s + CR2
                   + u"이 파일은 지우지 않고 il\\"_s + odd.asideName
                   + u"로 이름을 바꾸어 두고, 출하 일보를 "_s + file + u"에 보관합니다. "_s + CR2
                   + u"보관하시려면 \"확인\", 보관하지 않으시려면 \"취소\"를 누르십시오."_s + CR2,
               mb::OkCancelQuestion, u"보관 파일 확인 메세지"_s)
        == mb::Ok;
}

// A cut archive: its whole loads read as the archive's, the file kept
// aside whole; "확인" goes on to the questions about its loads.
bool cutKeptAside(Dialogs& dialogs, const QString& day, const ArchiveCheck::CutArchive& cut, int notInLog)
{
    const QString file = u"il\\"_s + day + u".dat"_s;
    const QString whole = QString::number(cut.wholeLoads) + u"건"_s;
    const QString tail = QString::number(cut.cutBytes) + u"바이트"_s;
    return dialogs.messageBox(
               u"월보용 보관 파일("_s + file + u", "_s + QString::number(cut.size)
                   + u"바이트)은 끝이 잘린 파일입니다. 온전한 출하 기록 "_s + whole + u" 뒤에 잘린 기록 "_s
                   + tail + u"가 있습니다. "_s + CR2 + u"온전한 출하 "_s + whole
                   + u"은 보관 파일의 출하로 읽고, 잘린 "_s + tail
                   + u"는 읽지 않습니다. 이 파일은 지우지 않고 il\\"_s + cut.asideName
                   + u"로 이름을 바꾸어 두고, 보관 파일의 출하와 출하 일보를 "_s + file + u"에 보관합니다. "_s
                   + CR2
                   + (notInLog > 0 ? u"그 중 출하 일보에 없는 출하 "_s + QString::number(notInLog)
                              + u"건은 함께 보관할지 다음에 묻습니다. "_s + CR2
                                   : QString())
                   + u"보관하시려면 \"확인\", 보관하지 않으시려면 \"취소\"를 누르십시오."_s + CR2,
               mb::OkCancelQuestion, u"보관 파일 확인 메세지"_s)
        == mb::Ok;
}

// Kept together with the log: an earlier form of a load of the log goes
// unless the clerk keeps it explicitly, knowing it then counts twice.
QByteArray earlierFormsToLetGo(Dialogs& dialogs, const ArchivedLoads& earlier)
{
    if (earlier.count() == 0)
        return {};
    const int keepBoth = dialogs.messageBox(
        u"함께 보관할 출하 중 "_s + loadsText(earlier) + u"은 "_s + Earlier + CR2
            + u"수정 전 내역도 함께 보관하시겠습니까? "_s + CR2 + u"\"예\"를 누르시면 수정 전 내역 "_s
            + QString::number(earlier.count()) + u"건도 보관되어, 같은 출하가 월보에 두 번 집계됩니다."_s
            + CR2 + u"\"아니요\"를 누르시면 수정 전 내역은 지우고 출하 일보의 내역만 보관합니다."_s + CR2,
        mb::YesNoExclamationNo, u"수정 전 내역 확인 메세지"_s);
    return keepBoth == mb::Yes ? QByteArray() : earlier.identities;
}

// Loads the log lacks while "corrections.dat" cannot be read: which of them
// are earlier forms of the log's loads is not known, so none is kept or let
// go. The copy stops; the clerk is told what to have checked.
void tellCorrectionsUnreadable(Dialogs& dialogs, const QString& day, const corrections::Trouble& trouble,
                               const ArchivedLoads& missing)
{
    dialogs.messageBox(
        u"월보용 보관을 하지 않았습니다. 월보용 보관 파일(il\\"_s + day
            + u".dat)과 출하 일보는 그대로 있습니다. "_s + CR2 + corrections::troubleText(trouble)
            + u"보관 파일에 출하 일보에 없는 출하가 "_s + loadsText(missing)
            + u" 있으나, 그 중 출하 일보에서 수정되기 전의 내역이 있는지 가릴 수 없어, 함께 보관하면 같은 "
              u"출하가 월보에 두 번 집계될 수 있습니다. "_s
            + CR2 + u"작업 폴더의 수정 내역 파일을 확인하신 후 다시 보관하십시오."_s + CR2,
        mb::Exclamation, u"월보용 보관 불가 메세지"_s);
}

}  // namespace

std::optional<QByteArray> askWhatGoes(Dialogs& dialogs, const QString& day, const ArchiveCheck& check)
{
    if (check.notAnArchive)
        return setAsideAgreed(dialogs, day, *check.notAnArchive) ? std::optional(QByteArray()) : std::nullopt;
    if (check.correctionsUnreadable) {
        tellCorrectionsUnreadable(dialogs, day, *check.correctionsUnreadable, check.notInLog);
        return std::nullopt;
    }
    const ArchivedLoads& missing = check.notInLog;
    const ArchivedLoads& earlier = check.earlierForms;
    if (check.cutArchive && !cutKeptAside(dialogs, day, *check.cutArchive, missing.count()))
        return std::nullopt;
    if (missing.count() == 0)
        return QByteArray();
    const QString file = u"월보용 보관 파일(il\\"_s + day + u".dat)"_s;
    const QString n = QString::number(missing.count()) + u"건"_s;
    const QString logDates = datesText(check.logFirstDate, check.logLastDate);
    // Another day's loads: Enter and Escape stop the copy.
    const bool otherDay = check.datesDiffer();
    const int keep = dialogs.messageBox(
        file + u"에 출하 일보에 없는 출하가 "_s + loadsText(missing) + u" 있습니다. "_s + CR2
            + (otherDay ? u"출하 일보의 출하는 "_s + logDates
                       + u" 출하로, 일자가 다릅니다. 보관 일자를 잘못 입력하셨을 수 있습니다. "_s
                        : u"출하 일보의 출하도 "_s + logDates + u" 출하입니다. "_s)
            + CR2
            + (earlier.count() == 0
                   ? QString()
                   : u"그 중 "_s + QString::number(earlier.count()) + u"건은 "_s + Earlier + CR2)
            + u"이 "_s + n + u"을 출하 일보의 출하와 함께 한 파일에 보관하시겠습니까? "_s + CR2
            + u"함께 보관하시려면 \"예\", 함께 보관하지 않으시려면 \"아니요\"를 누르십시오 (이 "_s + n
            + u"을 지울지 다음에 묻습니다)."_s + CR2
            + (otherDay ? u"\"취소\"를 누르시면 아무것도 보관하지 않으며, 보관 파일과 출하 일보는 그대로 "
                          u"있습니다. 일자를 확인하신 후 다시 보관하십시오."_s
                       + CR2
                        : QString()),
        otherDay ? mb::YesNoCancelQuestionCancel : mb::YesNoQuestion, u"월보용 보관 확인 메세지"_s);
    if (keep == mb::Yes)
        return earlierFormsToLetGo(dialogs, earlier);
    if (keep != mb::No)
        return std::nullopt;
    const int replace = dialogs.messageBox(
        file + u"의 출하 "_s + loadsText(missing) + u"을 지우고 출하 일보의 출하만 보관하시겠습니까? "_s + CR2
            + u"\"예\"를 누르시면 이 "_s + n + u"은 지워져 보관 일보와 월보에 나오지 않습니다."_s + CR2
            + u"\"아니요\"를 누르시면 보관하지 않으며, 보관 파일과 출하 일보는 그대로 있습니다."_s + CR2,
        mb::YesNoExclamationNo, u"보관 자료 삭제 확인 메세지"_s);
    if (replace == mb::Yes)
        return missing.identities;
    return std::nullopt;
}

}  // namespace shiplog
