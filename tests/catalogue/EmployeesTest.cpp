// Employees: numbering, the duplicate rule with and without generated numbers, photos and the list.
#include "CatalogueFixture.h"

#include "catalogue/Employees.h"
#include "catalogue/ImageZoom.h"
#include "data/Database.h"
#include "data/SqlQuery.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::addEmployee;
using test::countOf;
using test::DbTest;
using test::valueOf;

class EmployeesTest : public test::CatalogueTest { };

// The memo has spaces at both ends to show it is stored without trimming.
Employee someone(const QString &code)
{
    Employee e;
    e.code = code;
    e.name = QStringLiteral("王芳");
    e.sex = QStringLiteral("女");
    e.dept = QStringLiteral("前台");
    e.memo = QStringLiteral(" 夜班 ");
    return e;
}

TEST_P(EmployeesTest, GeneratedNumbersCountUpAndATakenNumberIsSwappedBeforeSaving)
{
    addEmployee(db(), QStringLiteral("041"), QStringLiteral("张三"));
    // The next generated number counts up from the highest code: 041 gives 042.
    EXPECT_EQ(nextEmployeeCode(db()).value, QStringLiteral("042"));

    // Another desk took 042 meanwhile: the first save swaps the number silently, the second stores it.
    addEmployee(db(), QStringLiteral("042"), QStringLiteral("李四"));
    // With auto numbering a taken number gives ok false, renumbered, no message and the next free
    // number 043. The caller saves again with that number.
    const Result first = saveEmployee(db(), someone(QStringLiteral("042")), true);
    EXPECT_FALSE(first.ok);
    EXPECT_TRUE(first.renumbered);
    EXPECT_TRUE(first.message.isEmpty());
    EXPECT_EQ(first.number, QStringLiteral("043"));
    const Result second = saveEmployee(db(), someone(first.number), true);
    ASSERT_TRUE(second.ok) << second.detail.toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_Name from t_employee where F_Code = :v"), QStringLiteral("043")).toString(),
              QStringLiteral("王芳"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_Mem from t_employee where F_Code = :v"), QStringLiteral("043")).toString(),
              QStringLiteral(" 夜班 "));

    // Generated numbers need three digits at the end.
    const Result letters = saveEmployee(db(), someone(QStringLiteral("A0B")), true);
    EXPECT_EQ(letters.message, QStringLiteral("采用自动编号，编号最后三位必须全为数字！"));
}

TEST_P(EmployeesTest, GeneratedNumbersKeepTheLettersInFrontOfTheSerial)
{
    const struct {
        const char *highest;
        const char *next;
    } cases[] = {{"YG001", "YG002"}, {"YG009", "YG010"}, {"YG099", "YG100"}, {"A1B041", "A1B042"}};
    // Each case starts from an empty table with prefix+000 and the highest code. The last three
    // digits count up and the prefix is kept, digits in it included: YG099 gives YG100 and A1B041
    // gives A1B042.
    for (const auto &c : cases) {
        runStatement(db(), QStringLiteral("delete from t_employee"));
        const QString highest = QString::fromLatin1(c.highest);
        // chopped(3) drops the serial, so YG009 yields YG000 here.
        addEmployee(db(), highest.chopped(3) + QStringLiteral("000"), QStringLiteral("最早的员工"));
        addEmployee(db(), highest, QStringLiteral("张三"));
        EXPECT_EQ(nextEmployeeCode(db()).value, QString::fromLatin1(c.next)) << c.highest;
    }
    // A number taken meanwhile is swapped for the next one with the same letters.
    addEmployee(db(), QStringLiteral("A1B042"), QStringLiteral("李四"));
    const Result taken = saveEmployee(db(), someone(QStringLiteral("A1B042")), true);
    EXPECT_TRUE(taken.renumbered);
    EXPECT_EQ(taken.number, QStringLiteral("A1B043"));
}

TEST_P(EmployeesTest, HandTypedNumbersMustBeFreeExceptTheRowsOwn)
{
    const qint64 id = addEmployee(db(), QStringLiteral("007"), QStringLiteral("张三"));
    // Without auto numbering, a taken code and a blank one are refused with messages. The row's
    // own code passes when its id is set, and inactive is stored as F_Flag 1.
    EXPECT_EQ(saveEmployee(db(), someone(QStringLiteral("007")), false).message, QStringLiteral("员工编号重复，请重新输入！"));
    EXPECT_EQ(saveEmployee(db(), someone(QStringLiteral(" ")), false).message, QStringLiteral("当前员工编号不能为空！"));
    Employee own = someone(QStringLiteral("007"));
    own.id = id;
    own.inactive = true;
    ASSERT_TRUE(saveEmployee(db(), own, false).ok);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_Flag from t_employee where F_ID = :v"), id).toInt(), 1);
}

TEST_P(EmployeesTest, ALetterAsHighestNumberGivesAMessageNotACrash)
{
    // With a letter in the last three places of the highest code, no next number is found, the
    // value is empty and a message says why.
    addEmployee(db(), QStringLiteral("00A"), QStringLiteral("导入的员工"));
    const Read<QString> next = nextEmployeeCode(db());
    EXPECT_FALSE(next.found());
    EXPECT_TRUE(next.value.isEmpty());
    EXPECT_FALSE(next.message.isEmpty());
}

// The photo is kept only for .jpg, .jpeg and .bmp names, in any case, and the path is stored as
// the file name alone. For the other names the save still succeeds, with photo and path empty. The
// codes run 101 to 105 through ++n.
TEST_P(EmployeesTest, OnlyBmpAndJpegPhotosAreStored)
{
    // The length is passed explicitly so that every byte of the literal is taken as it stands.
    const QByteArray bytes("\xff\xd8\xff\xe0 not really a picture", 28);
    const struct {
        const char *path;
        bool stored;
    } cases[] = {{"/home/x/a.jpg", true}, {"B.JPEG", true}, {"c.bmp", true}, {"d.gif", false}, {"", false}};
    int n = 0;
    for (const auto &c : cases) {
        Employee e = someone(QStringLiteral("10%1").arg(++n));
        e.imagePath = QString::fromLatin1(c.path);
        e.photo = bytes;
        const Result r = saveEmployee(db(), e, false);
        ASSERT_TRUE(r.ok) << c.path;
        const Read<Employee> back = loadEmployee(db(), r.id);
        ASSERT_TRUE(back.found());
        EXPECT_EQ(back->photo.isEmpty(), !c.stored) << c.path;
        if (c.stored)
            EXPECT_EQ(back->imagePath, QFileInfo(QString::fromLatin1(c.path)).fileName());
        else
            EXPECT_TRUE(back->imagePath.isEmpty()) << c.path;
    }
}

TEST_P(EmployeesTest, ListFiltersAndHidesInactiveUnlessAsked)
{
    addEmployee(db(), QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("男"));
    addEmployee(db(), QStringLiteral("002"), QStringLiteral("王芳"), QStringLiteral("女"));
    addEmployee(db(), QStringLiteral("003"), QStringLiteral("李娜"), QStringLiteral("女"), true);
    auto codes = [this](const BoundQuery &q) {
        const Read<RowSet> read = readRows(db(), q);
        EXPECT_TRUE(read.found());
        const RowSet &rows = *read;
        QStringList out;
        for (int i = 0; i < rows.size(); ++i)
            out << rows.value(i, QStringLiteral("F_Code")).toString();
        return out;
    };
    // employeeListQuery takes the search kind as an int, the text and show-all. Sex 女 gives 002,
    // or 002 and 003 with show-all. Kind -1 with no text lists all 3, and a name search matches
    // part of a name.
    const int sex = static_cast<int>(EmployeeSearch::Sex);
    EXPECT_EQ(codes(employeeListQuery(sex, QStringLiteral("女"), false)), QStringList{QStringLiteral("002")});
    EXPECT_EQ(codes(employeeListQuery(sex, QStringLiteral("女"), true)), (QStringList{QStringLiteral("002"), QStringLiteral("003")}));
    EXPECT_EQ(codes(employeeListQuery(-1, QString(), true)).size(), 3);
    EXPECT_EQ(codes(employeeListQuery(static_cast<int>(EmployeeSearch::Name), QStringLiteral("芳"), false)),
              QStringList{QStringLiteral("002")});
}

// Index kNaturalZoom is factor 1. Six zoom-ins reach kZoomSteps at factor 10, and zoomIn stops
// there. Twenty zoom-outs stop at index 1, factor 0.05. centredOffset(100, 40) is (100 − 40) / 2 =
// 30, and content wider than the space gets 0.
TEST(ImageZoom, StepsFromNaturalSizeToTheEnds)
{
    EXPECT_DOUBLE_EQ(zoomFactor(kNaturalZoom), 1.0);
    int index = kNaturalZoom;
    for (int i = 0; i < 6; ++i)
        index = zoomIn(index);
    EXPECT_EQ(index, kZoomSteps);
    EXPECT_DOUBLE_EQ(zoomFactor(index), 10.0);
    EXPECT_FALSE(canZoomIn(index));
    EXPECT_EQ(zoomIn(index), kZoomSteps);
    for (int i = 0; i < 20; ++i)
        index = zoomOut(index);
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(zoomFactor(index), 0.05);
    EXPECT_FALSE(canZoomOut(index));
    EXPECT_EQ(centredOffset(100, 40), 30);
    EXPECT_EQ(centredOffset(100, 400), 0);
}

HOTEL_INSTANTIATE_DB_TEST(EmployeesTest);

} // namespace
} // namespace hotel
