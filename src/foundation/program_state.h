#pragma once
// What the screens really share: the work date and its parts, the archive day,
// the report month, folders and shipper name, titles, lookup tables, the
// current load, slip values, the target panel and the dispatch queues.
// Per-call values (record fields, pad/cut/fit inputs) are arguments instead.
#include "foundation/dispatch_queue.h"

#include <QString>

#include <array>

class QueueStore;

struct LookupEntry {
    QString Code;            // "001".."999"
    QString Name;            // product name (mix) or driver name (truck)
    QString AdmixtureClass;  // mix only
    QString KsFlag;          // mix only
};

struct ProgramState {
    // Dates. WorkDate names the day's schedule file (yyyymmdd).
    QString TodayYear, TodayMonth, TodayDay;  // parts of today's date text
    QString WorkDate;
    QString ReportDate;   // the archived day (yyyymmdd)
    QString ReportMonth;  // yyyymm

    // Folder settings ("c:\btdir.dat"). WorkFolder ends in "\".
    QString WorkFolder, ReceiveFolder, SendFolder, ShipperName;

    // Titles.
    QString HeadTitle;
    std::array<QString, 6> ApprovalTitles;

    // Lookup tables, index 1..999 (index 0 unused).
    std::array<LookupEntry, 1000> MixLookupTable;
    std::array<LookupEntry, 1000> TruckLookupTable;
    int MixRecordCount = 0;

    // The load being handled (values of the matching shipment-record fields).
    QString CurrentLoadMixNo, CurrentLoadVolume, CurrentLoadTruckNo, CurrentLoadProductName,
        CurrentLoadSiteNo, CurrentLoadScheduleNo, CurrentLoadAdmixtureClass, CurrentLoadOrderKind;

    // Slip values.
    QString SlipPrintMode;  // "Y", "YY", anything else previews
    QString SlipRecordNo;
    QString QueueNote;

    // Mix-design transfer target, "A" or "B".
    QString TargetPanel;

    // Dispatch queues; empty while the dispatch screen is not open.
    DispatchQueue QueueA, QueueB;
    bool dispatchOpen = false;
    // Their keeper in "queue.dat" while the dispatch screen is open (with
    // the batches on their way and the loads the clerk settled): the log
    // screen tells it of the clerk's hand entries and the day end.
    QueueStore* OpenQueues = nullptr;

    // Link state of panels A and B, kept for the whole run (the dispatch screen's
    // load empties only the receive buffers and pending requests; the transfer
    // screen works on panel A's whichever port it opens).
    PanelLink LinkA, LinkB;
    DispatchQueue& queue(Panel p) { return p == Panel::A ? QueueA : QueueB; }
    PanelLink& link(Panel p) { return p == Panel::A ? LinkA : LinkB; }
};
