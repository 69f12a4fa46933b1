/*
 * Builds member queries and loads, saves and deletes member rows in t_member. The list, criteria
 * and picker queries are assembled with Conditions on one shared column list. loadMember reads one
 * row into a MemberRecord. saveMember validates a MemberForm, then inserts or updates inside a
 * transaction, turning opening money or consumption conversions into balance through the card's
 * scheme and writing card history and the work log. deleteMember refuses cards in use by a stay or
 * pending booking, then removes history and member together.
 */
#include "members/Members.h"

#include "data/Conditions.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "data/States.h"
#include "members/CardOperations.h"
#include "members/CardSettings.h"

#include <QSqlRecord>

namespace hotel {

namespace {

// Stored dates carry a zero time, so they sort as text and a "yyyy-MM-dd" bound is a prefix of
// them.
const QString kDateOnly = QStringLiteral("yyyy-MM-dd 00:00:00");

// A missing or invalid date is stored as the kEmptyDate marker rather than as null; shownDate
// turns the marker back into no date.
QString storedDate(const std::optional<QDate> &date)
{
    return date && date->isValid() ? date->toString(kDateOnly) : QString::fromLatin1(kEmptyDate);
}

// Both the empty marker and text that will not parse load as no date, so a bad stored value shows
// as unticked instead of failing the load.
std::optional<QDate> shownDate(const QString &stored)
{
    if (isEmptyDateText(stored))
        return std::nullopt;
    const QDateTime t = parseStoredTime(stored);
    if (!t.isValid())
        return std::nullopt;
    return t.date();
}

// Adds "and <condition>" with its values.
// Dates stored as text: from the first day's start to the last day's end.
void addDateRange(Conditions &c, const char *column, const std::optional<DateRange> &range)
{
    if (!range)
        return;
    const QString col = QString::fromLatin1(column);
    // A bare "yyyy-MM-dd" sorts before the same day's stored "yyyy-MM-dd 00:00:00", so the first
    // day is included.
    if (range->from)
        c.add(col + QStringLiteral(" >= %1"), {range->from->toString(QStringLiteral("yyyy-MM-dd"))});
    // For a last day D the bound is "D 23:59:59", which every time stored on D stays under.
    if (range->to)
        c.add(col + QStringLiteral(" <= %1"), {range->to->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59")});
}

// Compares month and day only, so a birthday matches whatever the year of birth.
void addBirthdayRange(Conditions &c, const std::optional<DateRange> &range)
{
    if (!range)
        return;
    // An open end takes the year's first or last day, so only one bound still narrows the range.
    const QString from = range->from ? range->from->toString(QStringLiteral("MM-dd")) : QStringLiteral("01-01");
    const QString to = range->to ? range->to->toString(QStringLiteral("MM-dd")) : QStringLiteral("12-31");
    const QString monthDay = QStringLiteral("substr(F_birthday,6,5)");
    // Month and day of the stored "yyyy-MM-dd ..." compare as text; an empty birthday is never in range.
    const QString join = from <= to ? QStringLiteral(" and ") : QStringLiteral(" or ");
    // The month-day tests sit in parentheses so the "or" of a wrapped range cannot escape the
    // F_birthday test.
    c.add(QStringLiteral("F_birthday >= %1 and (") + monthDay + QStringLiteral(" >= %2") + join + monthDay + QStringLiteral(" <= %3)"),
          {QString::fromLatin1(kFirstShownDate), from, to});
}

// Every list query selects the same columns, so the list shows one shape whatever the filter.
QString listBase()
{
    return QStringLiteral("select ") + memberListFields() + QStringLiteral(" from t_member");
}

} // namespace

// The position in this list is the searchEntry that memberListQuery casts to MemberSearch, so the
// order must follow that enum.
QStringList memberSearchEntries()
{
    return {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("电话"), QStringLiteral("备注")};
}

// Likewise the position is the sideGroup cast to MemberGroup in memberListQuery and
// memberSideNames.
QStringList memberSideGroups()
{
    return {QStringLiteral("会员级别"), QStringLiteral("办卡类型"), QStringLiteral("性    别"), QStringLiteral("民    族")};
}

// The password hash and the picture are not in the list; loadMember reads them with "select *".
QString memberListFields()
{
    return QStringLiteral("F_ID,F_code,F_name,F_sex,F_homephone,F_movephone,F_birthday,F_type,F_unit,F_address,"
                          "F_postcode,F_minzu,F_email,F_hycode,F_jibie,F_rate,F_IFnew,F_fromDate,F_toDate,F_OperName,"
                          "F_hyJF,F_beginJF,F_hyXF,F_beginXF,F_beginJE,F_mem,F_useFlag,F_HYstatus,F_YHtype,F_ZJname,"
                          "F_ZJcode");
}

// The search box and the side group each add at most one condition, and a blank value adds none,
// so with both blank only the disabled filter remains.
BoundQuery memberListQuery(const MemberListFilter &filter)
{
    Conditions c;
    const QString text = filter.searchText.trimmed();
    if (!text.isEmpty()) {
        // An index that is no MemberSearch value matches no case and adds no condition.
        switch (static_cast<MemberSearch>(filter.searchEntry)) {
        case MemberSearch::Card: c.like(QStringLiteral("F_hycode"), text, Match::Contains); break;
        case MemberSearch::Name: c.like(QStringLiteral("F_name"), text, Match::Contains); break;
        case MemberSearch::Phone:
            // One search covers both phone columns; the same contains pattern is bound twice
            // because %1 and %2 each take their own value.
            c.add(QStringLiteral("(") + ciLike(QStringLiteral("F_movephone"), QStringLiteral("%1")) + QStringLiteral(" or ")
                      + ciLike(QStringLiteral("F_homephone"), QStringLiteral("%2")) + QStringLiteral(")"),
                  {likeContainsPattern(text), likeContainsPattern(text)});
            break;
        case MemberSearch::Unit: c.like(QStringLiteral("F_unit"), text, Match::Contains); break;
        }
    }
    const QString side = filter.sideValue.trimmed();
    if (!side.isEmpty()) {
        switch (static_cast<MemberGroup>(filter.sideGroup)) {
        case MemberGroup::Level: c.add(QStringLiteral("F_jibie = %1"), {side}); break;
        case MemberGroup::Kind: {
            // The side value is a whole entry of cardKindEntries and its index is the stored kind;
            // text not in the list gives -1 and filters nothing.
            const int kind = static_cast<int>(cardKindEntries().indexOf(side));
            if (kind >= 0)
                c.add(QStringLiteral("F_IFnew = %1"), {kind});
            break;
        }
        case MemberGroup::Sex: c.add(QStringLiteral("F_sex = %1"), {side}); break;
        case MemberGroup::Nation: c.add(QStringLiteral("F_minzu = %1"), {side}); break;
        }
    }
    // Disabled members have F_useFlag other than 0 and are left out unless the filter asks for
    // them.
    if (!filter.includeDisabled)
        c.add(QStringLiteral("F_useFlag = 0"));
    return c.query(listBase(), QStringLiteral("order by F_ID"));
}

// Levels and nationalities come from values members actually hold, kind and sex from fixed lists;
// an unknown group gives an empty list, not an error.
Read<QStringList> memberSideNames(Database &db, int group)
{
    switch (static_cast<MemberGroup>(group)) {
    case MemberGroup::Level:
        return readTexts(db, {QStringLiteral("select distinct F_jibie from t_member where F_jibie <> '' order by F_jibie"), {}}, true);
    case MemberGroup::Kind: return Read<QStringList>::of(cardKindEntries());
    case MemberGroup::Sex: return Read<QStringList>::of({QStringLiteral("男"), QStringLiteral("女")});
    case MemberGroup::Nation:
        return readTexts(db, {QStringLiteral("select distinct F_minzu from t_member where F_minzu <> '' order by F_minzu"), {}}, true);
    }
    return Read<QStringList>::of({});
}

// Unlike memberSideNames this reads the code table rows of type 'minzu', so it also offers
// nationalities no member has yet.
Read<QStringList> nationNames(Database &db)
{
    return readTexts(db,
                     {QStringLiteral("select distinct F_name from t_code where F_name <> '' and F_type = 'minzu' "
                                     "order by F_name"),
                      {}},
                     true);
}

// Name, unit, address and email match anywhere in the text, the other text fields only from the
// start; a kind below 0 means any kind.
BoundQuery memberCriteriaQuery(const MemberCriteria &m)
{
    Conditions c;
    c.like(QStringLiteral("F_name"), m.name, Match::Contains);
    c.like(QStringLiteral("F_sex"), m.sex, Match::Prefix);
    c.like(QStringLiteral("F_movephone"), m.mobile, Match::Prefix);
    c.like(QStringLiteral("F_type"), m.category, Match::Prefix);
    c.like(QStringLiteral("F_minzu"), m.nation, Match::Prefix);
    c.like(QStringLiteral("F_unit"), m.unit, Match::Contains);
    c.like(QStringLiteral("F_postcode"), m.postcode, Match::Prefix);
    c.like(QStringLiteral("F_address"), m.address, Match::Contains);
    c.like(QStringLiteral("F_homephone"), m.homePhone, Match::Prefix);
    c.like(QStringLiteral("F_email"), m.email, Match::Contains);
    c.like(QStringLiteral("F_hycode"), m.card, Match::Prefix);
    c.like(QStringLiteral("F_jibie"), m.level, Match::Prefix);
    if (m.kind >= 0)
        c.add(QStringLiteral("F_IFnew = %1"), {m.kind});
    addDateRange(c, "F_fromDate", m.issued);
    addDateRange(c, "F_toDate", m.expires);
    addBirthdayRange(c, m.birthday);
    if (!m.includeDisabled)
        c.add(QStringLiteral("F_useFlag = 0"));
    return c.query(listBase(), QStringLiteral("order by F_ID"));
}

// The picker only offers enabled members; one text is tried against six columns and the rows are
// sorted by card number.
BoundQuery memberPickerQuery(const MemberPickFilter &f)
{
    Conditions c;
    c.add(QStringLiteral("F_useFlag = 0"));
    if (f.kind >= 0)
        c.add(QStringLiteral("F_IFnew = %1"), {f.kind});
    c.like(QStringLiteral("F_jibie"), f.level, Match::Prefix);
    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        QStringList parts;
        QVariantList values;
        const char *columns[] = {"F_hycode", "F_name", "F_movephone", "F_homephone", "F_unit", "F_address"};
        for (const char *column : columns) {
            // The placeholder number is the list size plus one before appending, so "%%1".arg
            // gives "%1" for the first column and "%6" for the last, each bound to its own copy of
            // the pattern.
            parts << ciLike(QString::fromLatin1(column), QStringLiteral("%%1").arg(parts.size() + 1));
            values << likeContainsPattern(text);
        }
        c.add(QStringLiteral("(") + parts.join(QStringLiteral(" or ")) + QStringLiteral(")"), values);
    }
    return c.query(listBase(), QStringLiteral("order by F_hycode"));
}

Read<MemberRecord> loadMember(Database &db, qint64 id)
{
    SqlQuery q(db, QStringLiteral("select * from t_member where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    // No row and no error means the member was deleted after the list loaded; that case gets its
    // own message rather than the open-failed text.
    if (!q.execFirstRow()) {
        if (!q.ok())
            return Read<MemberRecord>::error(kOpenFailedText, q.error());
        return Read<MemberRecord>::none(QStringLiteral("会员资料已不存在，请刷新列表！"), {}, MessKind::Error);
    }
    MemberRecord r;
    r.id = id;
    MemberForm &f = r.form;
    // Column names come back in the engine's letter case; look them up case-insensitively.
    const QSqlRecord rec = q.record();
    // A column absent from the row reads as an empty QVariant, so text gives "" and number 0
    // instead of failing.
    auto v = [&q, &rec](const char *field) {
        const int i = rec.indexOf(QString::fromLatin1(field));
        return i < 0 ? QVariant() : q.value(i);
    };
    auto text = [&v](const char *field) { return v(field).toString().trimmed(); };
    auto number = [&v](const char *field) { return v(field).toDouble(); };
    f.name = text("F_name");
    f.sex = text("F_sex");
    f.mobile = text("F_movephone");
    f.birthday = shownDate(text("F_birthday"));
    f.category = text("F_type");
    f.unit = text("F_unit");
    f.postcode = text("F_postcode");
    f.address = text("F_address");
    f.homePhone = text("F_homephone");
    f.nation = text("F_minzu");
    f.email = text("F_email");
    f.idName = text("F_ZJname");
    f.idCode = text("F_ZJcode");
    f.card = text("F_hycode");
    f.level = text("F_jibie");
    f.rate = number("F_rate");
    f.kind = v("F_IFnew").toInt();
    f.fromDate = shownDate(text("F_fromDate"));
    f.toDate = shownDate(text("F_toDate"));
    f.openingConsumption = number("F_beginXF");
    f.openingPoints = number("F_beginJF");
    // The memo is kept untrimmed, as saveMember also stores it.
    f.memo = v("F_mem").toString();
    f.imagePath = text("F_imagePath");
    f.picture = v("F_empImage").toByteArray();
    f.scheme = text("F_YHtype");
    f.state = text("F_HYstatus");
    f.operatorName = text("F_OperName");
    // Balance, consumption and points go into the record, not the form, because saveMember never
    // writes them back.
    r.balance = number("F_beginJE");
    r.consumption = number("F_hyXF");
    r.points = number("F_hyJF");
    // Only whether a password exists is loaded; the hash stays in the database.
    r.hasPassword = !text("F_PSword").isEmpty();
    return Read<MemberRecord>::of(std::move(r));
}

// Returns the scheme only when it converts consumption to cash; a read failure passes through, and
// any other scheme or no scheme gives none, so saveMember converts nothing.
Read<SchemeTerms> conversionTerms(Database &db, const QString &scheme)
{
    const Read<SchemeTerms> terms = schemeByName(db, scheme);
    if (terms.failed() || (terms && terms->type == SchemeType::ConsumptionToCash))
        return terms;
    return Read<SchemeTerms>::none();
}

// Checks run in order: name, level, kind, matching passwords, scheme for an opening amount, unique
// card number; the first failure returns a refusal naming the field to focus.
Result saveMember(Database &db, const MemberForm &f, qint64 editId)
{
    auto info = [](const QString &text, const char *focus) {
        return Result::refused(text, QString::fromLatin1(focus), MessKind::Information);
    };
    if (f.name.trimmed().isEmpty())
        return info(QStringLiteral("员工姓名不能为空！"), "edtname");
    if (f.level.trimmed().isEmpty())
        return info(QStringLiteral("会员级别不能为空！"), "cbbjibie");
    // A kind outside Discount to Count counts as not chosen.
    if (f.kind < CardKind::Discount || f.kind > CardKind::Count)
        return info(QStringLiteral("办卡类型不能为空！"), "cbbIFnew");
    const bool withPassword = f.kind == CardKind::StoredValue || f.kind == CardKind::Count;
    // Only stored-value and count cards carry a password; both entries are compared trimmed.
    if (withPassword && f.password.trimmed() != f.passwordConfirm.trimmed())
        return Result::refused(QStringLiteral("会员密码跟确认密码不一致，请重新输入！"), QStringLiteral("edtPSword1"), MessKind::Warning);
    // Money paid into a stored-value or count card is converted by its scheme: without one it would be
    // stored as nothing.
    if (editId == 0 && withPassword && f.openingAmount != 0) {
        // A count card needs a CountCard scheme and a stored-value card a scheme of another type;
        // for example a count card paired with a deposit-bonus scheme is refused.
        const Read<SchemeTerms> scheme = schemeByName(db, f.scheme);
        if (scheme.failed())
            return Result::failed(kSaveFailedText, scheme.detail);
        if (!scheme || (f.kind == CardKind::Count) != (scheme->type == SchemeType::CountCard))
            return info(QStringLiteral("开户金额不为0时必须选择优惠方式，请选择优惠方式！"), "cbbYHtype");
    }
    // Built once because both the pre-check and a unique-index failure on insert or update report
    // it.
    const Result duplicate = info(QStringLiteral("会员卡号重复，请重新输入！"), "edthycode");
    const QString card = f.card.trimmed();
    // The number is checked inside the save's transaction; a desk that stores it between the check and
    // the insert is caught by the unique index and told the same.
    Transaction tx(db);
    // A blank card number skips the check, so several members may be saved without a number.
    if (!card.isEmpty()) {
        // Excluding F_ID = editId lets an edited member keep their own number.
        const Read<QVariant> taken = readValue(db, QStringLiteral("select count(*) from t_member where F_hycode = :c and F_ID <> :id"),
                                               {{QStringLiteral(":c"), card}, {QStringLiteral(":id"), editId}});
        if (taken.failed())
            return Result::failed(kSaveFailedText, taken.detail);
        if (taken->toLongLong() > 0)
            return duplicate;
    }

    // A blank state is saved as Usable.
    const QString state = f.state.trimmed().isEmpty() ? CardState::Usable : f.state;
    Params common = {
        {QStringLiteral(":name"), f.name.trimmed()},
        {QStringLiteral(":sex"), f.sex.trimmed()},
        {QStringLiteral(":movephone"), f.mobile.trimmed()},
        {QStringLiteral(":birthday"), storedDate(f.birthday)},
        {QStringLiteral(":type"), f.category.trimmed()},
        {QStringLiteral(":unit"), f.unit.trimmed()},
        {QStringLiteral(":postcode"), f.postcode.trimmed()},
        {QStringLiteral(":address"), f.address.trimmed()},
        {QStringLiteral(":homephone"), f.homePhone.trimmed()},
        {QStringLiteral(":minzu"), f.nation.trimmed()},
        {QStringLiteral(":email"), f.email.trimmed()},
        {QStringLiteral(":hycode"), card},
        {QStringLiteral(":jibie"), f.level.trimmed()},
        {QStringLiteral(":fromDate"), storedDate(f.fromDate)},
        {QStringLiteral(":toDate"), storedDate(f.toDate)},
        {QStringLiteral(":mem"), f.memo},
        {QStringLiteral(":imagePath"), f.imagePath.trimmed()},
        {QStringLiteral(":rate"), f.rate},
        {QStringLiteral(":operName"), f.operatorName.trimmed()},
        {QStringLiteral(":HYstatus"), state},
        {QStringLiteral(":ZJname"), f.idName.trimmed()},
        {QStringLiteral(":ZJcode"), f.idCode.trimmed()},
        {QStringLiteral(":EmpImage"), f.picture},
    };

    QString error;
    if (editId == 0) {
        // Discount cards use no scheme, so their opening amount credits nothing; a failed scheme
        // read stops the save.
        const Read<SchemeTerms> scheme = f.kind == CardKind::Discount ? Read<SchemeTerms>::none() : schemeByName(db, f.scheme);
        if (scheme.failed())
            return Result::failed(kSaveFailedText, scheme.detail);
        // For example, a deposit bonus with rate 1.1 turns 1000 paid into a balance of 1100, and a
        // count scheme of 10 uses for 500 turns 1000 paid into 20 uses.
        const double balance = schemeCredit(scheme ? &*scheme : nullptr, f.openingAmount);
        SqlQuery q(
            db,
            QStringLiteral("insert into t_member(F_name,F_sex,F_movephone,F_birthday,F_type,F_unit,F_postcode,F_address,F_homephone,"
                           "F_minzu,F_email,F_hycode,F_jibie,F_IFnew,F_fromDate,F_toDate,F_hyXF,F_beginXF,F_hyJF,F_beginJF,F_mem,"
                           "F_imagePath,F_rate,F_OperName,F_YHtype,F_beginJE,F_PSword,F_HYstatus,F_ZJname,F_ZJcode,F_empImage,F_useFlag) "
                           "values(:name,:sex,:movephone,:birthday,:type,:unit,:postcode,:address,:homephone,:minzu,:email,:hycode,"
                           ":jibie,:IFnew,:fromDate,:toDate,:hyXF,:beginXF,:hyJF,:beginJF,:mem,:imagePath,:rate,:operName,:YHtype,"
                           ":beginJE,:PSword,:HYstatus,:ZJname,:ZJcode,:EmpImage,0)")
                + kReturningId);
        // Shared values are bound first, then the insert-only ones; the password is hashed from
        // its trimmed text and discount cards store an empty one.
        for (const auto &p : std::as_const(common))
            q.bind(p.first, p.second);
        // The opening consumption and points are also the card's totals until its first checkout.
        q.bind(QStringLiteral(":IFnew"), f.kind)
            .bind(QStringLiteral(":hyXF"), f.openingConsumption)
            .bind(QStringLiteral(":beginXF"), f.openingConsumption)
            .bind(QStringLiteral(":hyJF"), f.openingPoints)
            .bind(QStringLiteral(":beginJF"), f.openingPoints)
            .bind(QStringLiteral(":YHtype"), f.kind == CardKind::Discount ? QString() : f.scheme.trimmed())
            .bind(QStringLiteral(":beginJE"), balance)
            .bind(QStringLiteral(":PSword"), withPassword ? hashPassword(f.password.trimmed()) : QString());
        // A unique-index failure here is reported as the same duplicate refusal as the check.
        if (!q.exec())
            // Another desk gave the number out after the check above.
            return q.uniqueViolation() ? duplicate : Result::failed(kSaveFailedText, q.error());
        // The new id comes back through the returning clause appended to the insert.
        const qint64 id = q.returnedId();
        // The opening balance is the first line of the card's history.
        if (balance != 0) {
            if (const Result history = addCardHistory(db, id, card, f.openingAmount, balance, f.operatorName, QString(),
                                                      CardMovement::Opening);
                !history)
                return history;
        }
        // The log line is written inside the transaction, before the commit.
        writeWorkLog(db, f.operatorName.trimmed(), kNewMemberLogText);
        if (!tx.commit(&error))
            return Result::failed(kSaveFailedText, error);
        return Result::success(id, card);
    }

    // Balance, consumption and points may have moved at another desk since the window loaded them:
    // they are never written back, only the conversions as deltas.
    double addBalance = 0;
    double lessConsumption = 0;
    // Each conversion trades price1 of consumption for price2 of cash: with price1 1000, price2 50
    // and 2 conversions, balance rises by 100 and consumption falls by 2000.
    if (f.conversions > 0) {
        const Read<SchemeTerms> terms = conversionTerms(db, f.scheme);
        if (terms.failed())
            return Result::failed(kSaveFailedText, terms.detail);
        if (terms) {
            addBalance = f.conversions * terms->price2;
            lessConsumption = f.conversions * terms->price1;
        }
    }
    // A blank password on edit leaves the stored hash untouched.
    const bool newPassword = withPassword && !f.password.trimmed().isEmpty();
    QString sql = QStringLiteral("update t_member set F_name = :name, F_sex = :sex, F_movephone = :movephone, F_birthday = :birthday, "
                                 "F_type = :type, F_unit = :unit, F_postcode = :postcode, F_address = :address, F_homephone = :homephone, "
                                 "F_minzu = :minzu, F_email = :email, F_hycode = :hycode, F_jibie = :jibie, F_fromDate = :fromDate, "
                                 "F_toDate = :toDate, F_mem = :mem, F_imagePath = :imagePath, F_rate = :rate, F_OperName = :operName, "
                                 "F_HYstatus = :HYstatus, F_ZJname = :ZJname, F_ZJcode = :ZJcode, F_empImage = :EmpImage, "
                                 "F_beginJE = F_beginJE + :addJE, F_hyXF = F_hyXF - :lessXF");
    if (newPassword)
        sql += QStringLiteral(", F_PSword = :PSword");
    sql += QStringLiteral(" where F_ID = :id");
    // The guard is strict: with consumption exactly equal to what the conversion needs, no row
    // matches and the save is refused.
    if (lessConsumption > 0)
        sql += QStringLiteral(" and F_hyXF > :needXF");
    SqlQuery q(db, sql);
    for (const auto &p : std::as_const(common))
        q.bind(p.first, p.second);
    // Checkout adds each settlement to the totals as it is stored, so a conversion or a new number
    // needs nothing beyond this.
    q.bind(QStringLiteral(":addJE"), addBalance).bind(QStringLiteral(":lessXF"), lessConsumption).bind(QStringLiteral(":id"), editId);
    if (newPassword)
        q.bind(QStringLiteral(":PSword"), hashPassword(f.password.trimmed()));
    if (lessConsumption > 0)
        q.bind(QStringLiteral(":needXF"), lessConsumption);
    if (!q.exec())
        return q.uniqueViolation() ? duplicate : Result::failed(kSaveFailedText, q.error());
    // With a conversion, zero rows is reported as too little consumption; without one, the member
    // no longer exists.
    if (q.rowsAffected() != 1) {
        if (lessConsumption > 0)
            return Result::refused(QStringLiteral("当前消费金额不够转现金！"), QStringLiteral("Button3"), MessKind::Information);
        return Result::failed(kSaveFailedText, QStringLiteral("member %1 not found").arg(editId));
    }
    if (addBalance != 0) {
        // The conversion line records nothing paid, the balance added, and how much consumption
        // was converted.
        if (const Result history = addCardHistory(db, editId, card, 0, addBalance, f.operatorName,
                                                  QStringLiteral("累计消费 %1 转现金").arg(lessConsumption), CardMovement::Conversion);
            !history)
            return history;
    }
    writeWorkLog(db, f.operatorName.trimmed(), kEditMemberLogText);
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(editId, card);
}

// The "\r" breaks the question onto a second line.
QString deleteMemberQuestion(const QString &card)
{
    return QStringLiteral("删除当前会员 ") + quoted(card.trimmed()) + QStringLiteral("，会删除当前会员\r")
        + QStringLiteral("的所有相关资料，真的要删除当前会员吗？");
}

// A member already gone counts as deleted, so a second delete succeeds; a card with a guest in
// house or a pending booking is refused.
Result deleteMember(Database &db, qint64 id)
{
    const Read<QVariant> cardRow = readValue(db, QStringLiteral("select F_hycode from t_member where F_ID = :id"),
                                             {{QStringLiteral(":id"), id}});
    if (cardRow.failed())
        return Result::failed(kSaveFailedText, cardRow.detail);
    if (cardRow.missing())
        return Result::success();
    // A member without a card number cannot appear on stays or bookings, so the checks are
    // skipped.
    const QString card = cardRow->toString().trimmed();
    if (!card.isEmpty()) {
        // trim on the stored number lets padded values still match.
        const Read<QVariant> stays = readValue(db,
                                               QStringLiteral("select count(*) from t_RuZhuD where trim(F_HYcode) = :c and F_status = :s"),
                                               {{QStringLiteral(":c"), card}, {QStringLiteral(":s"), StayStatus::InHouse}});
        const Read<QVariant> bookings = readValue(
            db, QStringLiteral("select count(*) from t_YuDingD where trim(F_HYcode) = :c and F_status = :s"),
            {{QStringLiteral(":c"), card}, {QStringLiteral(":s"), ReservationStatus::Pending}});
        // Whichever of the two reads failed is reported; the stay read is named first when both
        // fail.
        if (stays.failed() || bookings.failed())
            return Result::failed(kSaveFailedText, stays.failed() ? stays.detail : bookings.detail);
        if (stays->toLongLong() > 0)
            return Result::refused(QStringLiteral("会员卡 ") + quoted(card) + QStringLiteral(" 正有客人在住，不能删除！"));
        if (bookings->toLongLong() > 0)
            return Result::refused(QStringLiteral("会员卡 ") + quoted(card) + QStringLiteral(" 有未到的预订，不能删除！"));
    }
    // History and member are deleted in one transaction, so neither is removed without the other.
    Transaction tx(db);
    // The history is the member's own: another member holding a number this one had keeps theirs.
    for (const QString &sql :
         {QStringLiteral("delete from T_XuFeirec where F_empID = :id"), QStringLiteral("delete from t_member where F_ID = :id")})
        if (const Result deleted = runStatement(db, sql, {{QStringLiteral(":id"), id}}); !deleted)
            return deleted;
    // A failed commit reports the save-failed text with the database's error.
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(id, card);
}

} // namespace hotel
