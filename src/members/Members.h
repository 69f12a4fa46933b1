#pragma once

// Member records (t_member): the register's and the picker's lists, the advanced query, saving and
// deleting a member.

#include "data/Result.h"
#include "data/SqlQuery.h"
#include "members/MemberCards.h"

#include <QByteArray>
#include <QDate>
#include <optional>

namespace hotel {

class Database;

// --- Lists

// The register's text search entries and side-list groupings.
QStringList memberSearchEntries(); // "编号", "姓名", "电话", "备注"
QStringList memberSideGroups();    // "会员级别", "办卡类型", "性    别", "民    族"
enum class MemberSearch { Card = 0, Name = 1, Phone = 2, Unit = 3 };
enum class MemberGroup { Level = 0, Kind = 1, Sex = 2, Nation = 3 };

// The fields every member list shows (never the picture or the password hash).
QString memberListFields();

struct MemberListFilter {
    int searchEntry = -1; // MemberSearch; -1 none
    QString searchText;
    int sideGroup = -1; // MemberGroup; -1 none
    QString sideValue;  // empty for 全部; for the kind group the entry "2：储值卡"
    bool includeDisabled = false;
};
BoundQuery memberListQuery(const MemberListFilter &filter);
// Names of a side-list grouping (the card kinds are fixed entries).
Read<QStringList> memberSideNames(Database &db, int group);

// Nationalities of the code list for the drop-downs.
Read<QStringList> nationNames(Database &db);

// The advanced query: each non-empty entry adds a condition; ranges apply both bounds.
struct DateRange {
    std::optional<QDate> from; // nullopt: open
    std::optional<QDate> to;
};
struct MemberCriteria {
    QString name, sex, mobile, category, nation, unit, postcode, address, homePhone, email, card, level;
    int kind = -1;
    std::optional<DateRange> issued;
    std::optional<DateRange> expires;
    // Month and day only, inclusive at both ends; a range whose start lies after its end wraps at the
    // year end (12-20 .. 01-10).
    std::optional<DateRange> birthday;
    bool includeDisabled = false;
};
BoundQuery memberCriteriaQuery(const MemberCriteria &criteria);

// The picker: active members only, by kind, level prefix and a text found in any of six columns.
struct MemberPickFilter {
    int kind = -1;
    QString level;
    QString text;
};
BoundQuery memberPickerQuery(const MemberPickFilter &filter);

// --- One member

struct MemberForm {
    QString name, sex, mobile, category, unit, postcode, address, homePhone, nation, email, idName, idCode;
    QString card, level, scheme, state, memo;
    std::optional<QDate> birthday;
    std::optional<QDate> fromDate;
    std::optional<QDate> toDate;
    double rate = 1;
    int kind = -1;            // list position; -1 when nothing is chosen
    double openingAmount = 0; // new cards: the payment the scheme converts into balance or uses
    double openingConsumption = 0;
    double openingPoints = 0;
    QString password; // editing: empty keeps the stored password
    QString passwordConfirm;
    QString imagePath; // file name without folder
    QByteArray picture;
    int conversions = 0; // editing: consumption-to-cash conversions to apply
    QString operatorName;
};

// The record as stored, for the record window and the card dialogs.
struct MemberRecord {
    qint64 id = 0;
    MemberForm form;
    double balance = 0;     // F_beginJE
    double consumption = 0; // F_hyXF
    double points = 0;      // F_hyJF
    bool hasPassword = false;
};
// Missing with "会员资料已不存在，请刷新列表！" when another desk has deleted the member.
Read<MemberRecord> loadMember(Database &db, qint64 id);

inline const QString kNewMemberLogText = QStringLiteral("新增会员卡资料记录！");
inline const QString kEditMemberLogText = QStringLiteral("修改会员卡资料记录！");

// Adds (editId 0) or changes a member, with its work-log line in the same transaction. Adding converts
// the opening amount by the scheme (a stored-value or count card paying in needs one); changing never
// writes balance, consumption or points as shown, only the conversions as deltas.
Result saveMember(Database &db, const MemberForm &form, qint64 editId);

// Whether the conversion button is offered (the scheme converts consumption to cash), and what one
// conversion does.
Read<SchemeTerms> conversionTerms(Database &db, const QString &scheme);

// The delete question naming the card number.
QString deleteMemberQuestion(const QString &card);
// Refused while a stay in house or a pending reservation names the card; the member's card history
// goes with it.
Result deleteMember(Database &db, qint64 id);

} // namespace hotel
