#pragma once
// The record types of the data files. Each record is a row of fixed-width
// CP949 text fields; each struct member holds one field's text, and a layout
// table per type gives the fields' order and byte widths.
//
// Reading a record gives every field as stored (trailing blanks kept); the
// fields marked Fitted are then fitted to their width in display columns.
// Writing makes each field exactly its width: blank-filled, cut at the width,
// and a double-byte character that would cross the field's last byte written
// as a blank. An empty field is written as blanks.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>

// How a field is treated on reading.
enum class FieldRead {
    AsStored,  // the stored text, trailing blanks kept
    Fitted,    // fitted to its width in display columns (FitToByteWidth)
    NotRead,   // left empty by a read (the schedule record's reserve)
};

template <class R>
struct FieldSpec {
    const char* name;  // the field's name, as in the member
    int width;         // bytes
    QString R::*member;
    FieldRead read = FieldRead::AsStored;
};

// Material order of the 13 amounts and weights (5 characters each).
inline constexpr int MaterialCount = 13;
inline constexpr int MaterialFieldWidth = 5;

// ---------------------------------------------------------------------------
// Folder settings, "c:\btdir.dat", record 1 only.
struct FolderSettingsRecord {
    QString WorkFolder;     // 40: path of the work folder, ending in "\"
    QString ReceiveFolder;  // 40
    QString SendFolder;     // 40
    QString ShipperName;    // 10
};

// Head title, "head.dat", record 1 only.
struct HeadTitleRecord {
    QString HeadTitle;  // 42, fitted
};

// Approval-box titles, "gyeuljai.dat", record 1 only.
struct ApprovalTitlesRecord {
    QString Title1, Title2, Title3, Title4, Title5, Title6;  // 6 each, fitted
};

// Day totals, "chong.dat" (written only).
struct TotalsRecord {
    QString FirstCount;   // 3, "000"
    QString SecondCount;  // 3, "000"
    QString TotalVolume;  // 7, "0000.00"
};

// Mix design, "bai.dat"; record number = mix number.
struct MixRecord {
    QString ProductName;       // 10; blank = free mix number
    QString MaxAggregateSize;  // 2
    QString NominalStrength;   // 4
    QString Slump;             // 2
    QString OrderType;         // 1: "0" standard, "1" special order
    QString AirContent;        // 6: content in 1-3, tolerance in 4-6 ("4.51.5")
    QString AdmixtureClass;    // 1: "1".."4", or " "
    QString CementName;        // 18, fitted
    QString Remarks1;          // 25, fitted
    QString Remarks2;          // 25, fitted
    QString Remarks3;          // 25, fitted
    QString Remarks4;          // 25, fitted
    QString MaterialAmounts;   // 65: 13 amounts of 5 characters, S1 S2 S3 G1 G2 C1 C2 W1 W2 A1 A2 A3 A4
    QString KsFlag;            // 3: "YES" or "NO "
    QString Reserved;          // 10
};

// Truck, "cha.dat"; record number = truck number.
struct TruckRecord {
    QString DriverName;   // 8, fitted; blank = free truck number
    QString IdNumber;     // 13
    QString Phone;        // 12
    QString MobilePhone;  // 12
    QString Address;      // 50, fitted
    QString Reserved;     // 5
};

// Customer, "go.dat"; record number = customer number.
struct CustomerRecord {
    QString CustomerCode;    // 14, fitted
    QString CustomerName;    // 24, fitted; blank = free customer number
    QString Phone;           // 12, fitted
    QString Address;         // 50, fitted
    QString BusinessNumber;  // 10
    QString Representative;  // 8, fitted
    QString IdNumber;        // 13
    QString BusinessType;    // 24, fitted
    QString BusinessItem;    // 24, fitted
    QString Reserved;        // 1
};

// Delivery site, "nab.dat"; record number = site number.
struct SiteRecord {
    QString CustomerNo;  // 3
    QString SiteName;    // 24, fitted; blank = free site number
    QString Phone;       // 12
    QString Address;     // 50, fitted
    QString Reserved;    // 11
};

// One finished batch, "ha.dat" and the day archives "il\yyyymmdd.dat".
// No field is fitted on reading.
struct ShipmentRecord {
    QString ShipDate;         // 10, "yyyy-mm-dd"
    QString ShipTime;         // 8, "hh:mm:ss"
    QString MixNo;            // 3
    QString ProductName;      // 10
    QString AdmixtureClass;   // 1
    QString LoadVolume;       // 4, "6.00"
    QString TruckNo;          // 3
    QString ScheduleNo;       // 2
    QString SiteNo;           // 3
    QString MaterialWeights;  // 65: 13 weights of 5 characters, material order
    QString Panel;            // 1, "A" or "B"
    QString OrderKind;        // 1
    QString Reserved;         // 50
};

// One order line of a day's schedule, "ye\yyyymmdd.dat"; record number = line.
struct ScheduleRecord {
    QString OrderKind;        // 1: "1", "2", "3"; " " marks a deleted line
    QString OrderNo;          // 10
    QString CustomerNo;       // 3
    QString CustomerName;     // 24, fitted
    QString SiteNo;           // 3
    QString SiteName;         // 24, fitted
    QString MixNo;            // 3
    QString ProductName;      // 10
    QString AdmixtureClass;   // 1
    QString PlannedVolume;    // 7
    QString OrderedVolume;    // 7
    QString ShippedVolume;    // 7
    QString ShippedLoads;     // 4
    QString StartTime;        // 4, hhmm
    QString IntervalMinutes;  // 2
    QString SiteDistance;     // 3
    QString Remarks;          // 24
    QString KsFlag;           // 3
    QString UnitPrice;        // 7
    QString Balance;          // 10
    QString BalanceVolume;    // 7
    QString AdmixtureName;    // 10, fitted
    QString Reserved;         // 27: not read; written as blanks unless set
};

// One line of the delivery-slip layout, "yang.dat"; record number = line 1..40.
struct SlipLayoutLine {
    QString ItemCode1, Column1;  // 2 each
    QString ItemCode2, Column2;
    QString ItemCode3, Column3;
    QString ItemCode4, Column4;
};

// One row of a dispatch queue, "queue.dat" of the work folder: records 1..5
// panel A's rows 1..5, records 6..10 panel B's. Kept so that a restart finds
// the loads in flight.
struct QueueRecord {
    QString Panel;         // 1, "A" or "B"
    QString RowNo;         // 1, "1".."5"
    QString OrderLine;     // 2; blank: an empty row
    QString CustomerName;  // 24, as the row shows it
    QString SiteName;      // 24
    QString MixNo;         // 3
    QString ProductName;   // 10
    QString Shipped;       // 7
    QString LoadVolume;    // 4
    QString TruckNo;       // 3
    QString Status;        // 4, "", "전송", "금회", "예약", "확인"
    QString Day;           // 8, yyyymmdd
    QString Key;           // 9, the load key last requested
    QString Spare;         // 6, blank (a number an earlier version wrote is read and passed over)
    QString Check;         // 4, hex check of the 106 bytes before it
};

// ---------------------------------------------------------------------------
// Layout tables: RecordLayout<R>::length (bytes) and RecordLayout<R>::fields.
template <class R>
struct RecordLayout;

#define SHIPOFFICE_FIELD(R, name, width, ...)                                                                \
    FieldSpec<R> { #name, width, &R::name __VA_OPT__(, ) __VA_ARGS__ }

template <>
struct RecordLayout<FolderSettingsRecord> {
    using R = FolderSettingsRecord;
    static constexpr int length = 130;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, WorkFolder, 40),
        SHIPOFFICE_FIELD(R, ReceiveFolder, 40),
        SHIPOFFICE_FIELD(R, SendFolder, 40),
        SHIPOFFICE_FIELD(R, ShipperName, 10),
    };
};

template <>
struct RecordLayout<HeadTitleRecord> {
    using R = HeadTitleRecord;
    static constexpr int length = 42;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, HeadTitle, 42, FieldRead::Fitted),
    };
};

template <>
struct RecordLayout<ApprovalTitlesRecord> {
    using R = ApprovalTitlesRecord;
    static constexpr int length = 36;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, Title1, 6, FieldRead::Fitted), SHIPOFFICE_FIELD(R, Title2, 6, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Title3, 6, FieldRead::Fitted), SHIPOFFICE_FIELD(R, Title4, 6, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Title5, 6, FieldRead::Fitted), SHIPOFFICE_FIELD(R, Title6, 6, FieldRead::Fitted),
    };
};

template <>
struct RecordLayout<TotalsRecord> {
    using R = TotalsRecord;
    static constexpr int length = 13;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, FirstCount, 3),
        SHIPOFFICE_FIELD(R, SecondCount, 3),
        SHIPOFFICE_FIELD(R, TotalVolume, 7),
    };
};

template <>
struct RecordLayout<MixRecord> {
    using R = MixRecord;
    static constexpr int length = 222;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, ProductName, 10),
        SHIPOFFICE_FIELD(R, MaxAggregateSize, 2),
        SHIPOFFICE_FIELD(R, NominalStrength, 4),
        SHIPOFFICE_FIELD(R, Slump, 2),
        SHIPOFFICE_FIELD(R, OrderType, 1),
        SHIPOFFICE_FIELD(R, AirContent, 6),
        SHIPOFFICE_FIELD(R, AdmixtureClass, 1),
        SHIPOFFICE_FIELD(R, CementName, 18, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Remarks1, 25, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Remarks2, 25, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Remarks3, 25, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Remarks4, 25, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, MaterialAmounts, 65),
        SHIPOFFICE_FIELD(R, KsFlag, 3),
        SHIPOFFICE_FIELD(R, Reserved, 10),
    };
};

template <>
struct RecordLayout<TruckRecord> {
    using R = TruckRecord;
    static constexpr int length = 100;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, DriverName, 8, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, IdNumber, 13),
        SHIPOFFICE_FIELD(R, Phone, 12),
        SHIPOFFICE_FIELD(R, MobilePhone, 12),
        SHIPOFFICE_FIELD(R, Address, 50, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Reserved, 5),
    };
};

template <>
struct RecordLayout<CustomerRecord> {
    using R = CustomerRecord;
    static constexpr int length = 180;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, CustomerCode, 14, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, CustomerName, 24, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Phone, 12, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Address, 50, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, BusinessNumber, 10),
        SHIPOFFICE_FIELD(R, Representative, 8, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, IdNumber, 13),
        SHIPOFFICE_FIELD(R, BusinessType, 24, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, BusinessItem, 24, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Reserved, 1),
    };
};

template <>
struct RecordLayout<SiteRecord> {
    using R = SiteRecord;
    static constexpr int length = 100;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, CustomerNo, 3), SHIPOFFICE_FIELD(R, SiteName, 24, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Phone, 12),     SHIPOFFICE_FIELD(R, Address, 50, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Reserved, 11),
    };
};

template <>
struct RecordLayout<ShipmentRecord> {
    using R = ShipmentRecord;
    static constexpr int length = 161;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, ShipDate, 10),      SHIPOFFICE_FIELD(R, ShipTime, 8),
        SHIPOFFICE_FIELD(R, MixNo, 3),          SHIPOFFICE_FIELD(R, ProductName, 10),
        SHIPOFFICE_FIELD(R, AdmixtureClass, 1), SHIPOFFICE_FIELD(R, LoadVolume, 4),
        SHIPOFFICE_FIELD(R, TruckNo, 3),        SHIPOFFICE_FIELD(R, ScheduleNo, 2),
        SHIPOFFICE_FIELD(R, SiteNo, 3),         SHIPOFFICE_FIELD(R, MaterialWeights, 65),
        SHIPOFFICE_FIELD(R, Panel, 1),          SHIPOFFICE_FIELD(R, OrderKind, 1),
        SHIPOFFICE_FIELD(R, Reserved, 50),
    };
};

template <>
struct RecordLayout<ScheduleRecord> {
    using R = ScheduleRecord;
    static constexpr int length = 201;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, OrderKind, 1),
        SHIPOFFICE_FIELD(R, OrderNo, 10),
        SHIPOFFICE_FIELD(R, CustomerNo, 3),
        SHIPOFFICE_FIELD(R, CustomerName, 24, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, SiteNo, 3),
        SHIPOFFICE_FIELD(R, SiteName, 24, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, MixNo, 3),
        SHIPOFFICE_FIELD(R, ProductName, 10),
        SHIPOFFICE_FIELD(R, AdmixtureClass, 1),
        SHIPOFFICE_FIELD(R, PlannedVolume, 7),
        SHIPOFFICE_FIELD(R, OrderedVolume, 7),
        SHIPOFFICE_FIELD(R, ShippedVolume, 7),
        SHIPOFFICE_FIELD(R, ShippedLoads, 4),
        SHIPOFFICE_FIELD(R, StartTime, 4),
        SHIPOFFICE_FIELD(R, IntervalMinutes, 2),
        SHIPOFFICE_FIELD(R, SiteDistance, 3),
        SHIPOFFICE_FIELD(R, Remarks, 24),
        SHIPOFFICE_FIELD(R, KsFlag, 3),
        SHIPOFFICE_FIELD(R, UnitPrice, 7),
        SHIPOFFICE_FIELD(R, Balance, 10),
        SHIPOFFICE_FIELD(R, BalanceVolume, 7),
        SHIPOFFICE_FIELD(R, AdmixtureName, 10, FieldRead::Fitted),
        SHIPOFFICE_FIELD(R, Reserved, 27, FieldRead::NotRead),
    };
};

template <>
struct RecordLayout<SlipLayoutLine> {
    using R = SlipLayoutLine;
    static constexpr int length = 16;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, ItemCode1, 2), SHIPOFFICE_FIELD(R, Column1, 2),
        SHIPOFFICE_FIELD(R, ItemCode2, 2), SHIPOFFICE_FIELD(R, Column2, 2),
        SHIPOFFICE_FIELD(R, ItemCode3, 2), SHIPOFFICE_FIELD(R, Column3, 2),
        SHIPOFFICE_FIELD(R, ItemCode4, 2), SHIPOFFICE_FIELD(R, Column4, 2),
    };
};

template <>
struct RecordLayout<QueueRecord> {
    using R = QueueRecord;
    static constexpr int length = 110;
    static constexpr std::array fields{
        SHIPOFFICE_FIELD(R, Panel, 1),        SHIPOFFICE_FIELD(R, RowNo, 1),
        SHIPOFFICE_FIELD(R, OrderLine, 2),    SHIPOFFICE_FIELD(R, CustomerName, 24),
        SHIPOFFICE_FIELD(R, SiteName, 24),    SHIPOFFICE_FIELD(R, MixNo, 3),
        SHIPOFFICE_FIELD(R, ProductName, 10), SHIPOFFICE_FIELD(R, Shipped, 7),
        SHIPOFFICE_FIELD(R, LoadVolume, 4),   SHIPOFFICE_FIELD(R, TruckNo, 3),
        SHIPOFFICE_FIELD(R, Status, 4),       SHIPOFFICE_FIELD(R, Day, 8),
        SHIPOFFICE_FIELD(R, Key, 9),          SHIPOFFICE_FIELD(R, Spare, 6),
        SHIPOFFICE_FIELD(R, Check, 4),
    };
};

#undef SHIPOFFICE_FIELD

// Sum of a layout's field widths; must equal its record length.
template <class R>
constexpr int layoutWidth()
{
    int sum = 0;
    for (const auto& f : RecordLayout<R>::fields)
        sum += f.width;
    return sum;
}

static_assert(layoutWidth<FolderSettingsRecord>() == 130);
static_assert(layoutWidth<HeadTitleRecord>() == 42);
static_assert(layoutWidth<ApprovalTitlesRecord>() == 36);
static_assert(layoutWidth<TotalsRecord>() == 13);
static_assert(layoutWidth<ShipmentRecord>() == 161);
static_assert(layoutWidth<MixRecord>() == 222);
static_assert(layoutWidth<TruckRecord>() == 100);
static_assert(layoutWidth<CustomerRecord>() == 180);
static_assert(layoutWidth<SiteRecord>() == 100);
static_assert(layoutWidth<ScheduleRecord>() == 201);
static_assert(layoutWidth<SlipLayoutLine>() == 16);
static_assert(layoutWidth<QueueRecord>() == 110);

// ---------------------------------------------------------------------------
// Field and record coding.

// The text as exactly `width` CP949 bytes: blank-filled, cut at the width; a
// double-byte character that would cross the last byte becomes a blank.
QByteArray encodeField(const QString& text, int width);

// One field's bytes as text, trailing blanks kept; a lone lead byte at the
// end (a character cut in two) becomes a blank.
QString decodeField(QByteArrayView bytes);

// The record as its RecordLayout<R>::length bytes.
template <class R>
QByteArray encodeRecord(const R& record);

// A record from its bytes; missing bytes at the end count as blanks. Fitted
// fields are fitted, NotRead fields left empty.
template <class R>
R decodeRecord(QByteArrayView bytes);

// One field of a record from the record's bytes, exactly as a read of the
// whole record gives it (fitted where the layout says so).
template <class R>
QString decodeFieldOf(QByteArrayView record, QString R::*member);

// A record whose every field holds blanks of its width (what a read beyond the
// end of a file gives, fitted fields included).
template <class R>
R blankRecord();

// Group k (1..13) of a 65-character amounts or weights field, 5 characters.
QString materialGroup(const QString& field, int k);
// The number values of the 13 groups, index 0..12 in material order.
std::array<double, MaterialCount> materialValues(const QString& field);
// The 13 texts joined, each made 5 characters (blank-filled or cut).
QString joinMaterialGroups(const std::array<QString, MaterialCount>& groups);
