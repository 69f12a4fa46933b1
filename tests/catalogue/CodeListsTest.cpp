// Code lists and the goods category tree: saving a tab, numbering, paths, deletes and renames.
#include "CatalogueFixture.h"

#include "catalogue/CodeLists.h"
#include "catalogue/CodeTrees.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"

#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::addCodeEntry;
using test::addTreeNode;
using test::countOf;
using test::DbTest;
using test::valueOf;

// The root's path is two backslash characters. First-level paths are these plus the name, and
// deeper levels add a single backslash before each name.
const QString kRoot = QStringLiteral("\\\\");

class CodeLists : public test::CatalogueTest { };
class CodeTrees : public test::CatalogueTest { };

// Counts the stored rows of one code-list type.
qint64 typeCount(Database &db, const QString &type)
{
    return countOf(db, QStringLiteral("select count(*) from t_code where F_type = :v"), type);
}

// saveCodeList takes (id, name) pairs, where id 0 means new and an existing id renames that row.
// "刷卡 " is stored trimmed and the blank new entry is dropped, so 4 entries become 3 rows, with the
// renamed 人民币 first.
TEST_P(CodeLists, SavingATabStoresEveryEntryUnderItsTypeAndDropsBlankNewOnes)
{
    addCodeEntry(db(), QStringLiteral("sktype"), QStringLiteral("现金"));
    const qint64 cash = valueOf(db(), QStringLiteral("select F_ID from t_code where F_name = :v"), QStringLiteral("现金")).toLongLong();
    const Result saved = saveCodeList(
        db(), QStringLiteral("sktype"),
        {{cash, QStringLiteral("人民币")}, {0, QStringLiteral("刷卡 ")}, {0, QStringLiteral("支票")}, {0, QStringLiteral("  ")}});
    ASSERT_TRUE(saved.ok) << saved.detail.toStdString();
    EXPECT_EQ(typeCount(db(), QStringLiteral("sktype")), 3);
    EXPECT_EQ(*codeListNames(db(), QStringLiteral("sktype")),
              (QStringList{QStringLiteral("人民币"), QStringLiteral("刷卡"), QStringLiteral("支票")}));

    // The delete is stored at once.
    ASSERT_TRUE(deleteCodeEntry(db(), cash).ok);
    EXPECT_EQ(typeCount(db(), QStringLiteral("sktype")), 2);
}

// A points entry is empty, or ASCII digits with at most one point, a leading point included. Minus
// signs, letters, a second point and the full-width digit are refused.
TEST(CodeListEntries, PointsTabTakesDigitsAndOnePoint)
{
    const struct {
        const char *text;
        bool ok;
    } cases[] = {{"", true}, {"10", true}, {"2.5", true}, {".5", true}, {"1.2.3", false}, {"a1", false}, {"-1", false}, {"１", false}};
    for (const auto &c : cases)
        EXPECT_EQ(isPointsEntry(QString::fromUtf8(c.text)), c.ok) << c.text;
}

// A child of the root is the root plus the name, with no separator, so no three backslashes appear
// in a row. A child of any other node adds one backslash. treePathLeaf returns the part after the
// last backslash.
TEST(CodeTreePaths, ChildPathsReduceTripleBackslashes)
{
    EXPECT_EQ(treeChildPath(kRoot, QStringLiteral("饮料")), QStringLiteral("\\\\饮料"));
    EXPECT_EQ(treeChildPath(QStringLiteral("\\\\饮料"), QStringLiteral("啤酒")), QStringLiteral("\\\\饮料\\啤酒"));
    EXPECT_EQ(treePathLeaf(QStringLiteral("\\\\饮料\\啤酒")), QStringLiteral("啤酒"));
    // A name of spaces only counts as empty. A name with a backslash gets a refusal message.
    EXPECT_EQ(treeNameRefusal(QStringLiteral(" ")).message, QStringLiteral("类型名称不能为空！"));
    EXPECT_FALSE(treeNameRefusal(QStringLiteral("a\\b")).message.isEmpty());
    EXPECT_TRUE(treeNameRefusal(QStringLiteral("酒水")).ok);
}

// Codes take three digits per level. A sibling of 002 at the root gets 003, and a child of 002
// gets 002001 with the path \\饮料\\啤酒.
TEST_P(CodeTrees, NewNodesTakeTheNextCodeOfTheirLevel)
{
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("食品"), QStringLiteral("\\\\食品"));
    addTreeNode(db(), QStringLiteral("002"), QStringLiteral("饮料"), QStringLiteral("\\\\饮料"));

    const TreeNodeSaved sibling = addTreeNode(db(), kGoodsTreeKind, QStringLiteral("002"), TreeAdd::Sibling, kRoot, QStringLiteral("香烟"));
    ASSERT_TRUE(sibling.result.ok);
    EXPECT_EQ(sibling.code, QStringLiteral("003"));
    EXPECT_EQ(sibling.path, QStringLiteral("\\\\香烟"));

    const TreeNodeSaved child = addTreeNode(db(), kGoodsTreeKind, QStringLiteral("002"), TreeAdd::Child, QStringLiteral("\\\\饮料"),
                                            QStringLiteral("啤酒"));
    ASSERT_TRUE(child.result.ok);
    EXPECT_EQ(child.code, QStringLiteral("002001"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_likecode from t_treecode where F_code = :v"), QStringLiteral("002001")).toString(),
              QStringLiteral("\\\\饮料\\啤酒"));

    // Under the root: the first level; the root takes no siblings; a backslash never gets in.
    EXPECT_EQ(addTreeNode(db(), kGoodsTreeKind, QString(), TreeAdd::Child, kRoot, QStringLiteral("服务")).code, QStringLiteral("004"));
    EXPECT_FALSE(addTreeNode(db(), kGoodsTreeKind, QStringLiteral("000"), TreeAdd::Sibling, kRoot, QStringLiteral("x")).result.ok);
    const TreeNodeSaved slash = addTreeNode(db(), kGoodsTreeKind, QStringLiteral("002"), TreeAdd::Sibling, kRoot, QStringLiteral("a\\b"));
    EXPECT_FALSE(slash.result.ok);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_treecode where F_flag = :v"), kGoodsTreeKind), 5);
}

// Deleting 002 removes it, 002001 and 002001001, leaving 食品 and 香烟. Deleting the root code 000 is
// refused.
TEST_P(CodeTrees, DeletingANodeTakesItsBranchOnly)
{
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("食品"), QStringLiteral("\\\\食品"));
    addTreeNode(db(), QStringLiteral("002"), QStringLiteral("饮料"), QStringLiteral("\\\\饮料"));
    addTreeNode(db(), QStringLiteral("002001"), QStringLiteral("啤酒"), QStringLiteral("\\\\饮料\\啤酒"));
    addTreeNode(db(), QStringLiteral("002001001"), QStringLiteral("青岛"), QStringLiteral("\\\\饮料\\啤酒\\青岛"));
    addTreeNode(db(), QStringLiteral("003"), QStringLiteral("香烟"), QStringLiteral("\\\\香烟"));

    ASSERT_TRUE(deleteTreeNode(db(), kGoodsTreeKind, QStringLiteral("002")).ok);
    const Read<QStringList> names = treeNames(db(), kGoodsTreeKind);
    EXPECT_EQ(*names, (QStringList{QStringLiteral("食品"), QStringLiteral("香烟")}));
    EXPECT_TRUE(names.found());
    EXPECT_FALSE(deleteTreeNode(db(), kGoodsTreeKind, QStringLiteral("000")).ok);
}

TEST_P(CodeTrees, RenameChangesTheNodesPathAndLeavesTheChildren)
{
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("饮料"), QStringLiteral("\\\\饮料"));
    addTreeNode(db(), QStringLiteral("001001"), QStringLiteral("啤酒"), QStringLiteral("\\\\饮料\\啤酒"));

    // Arguments are the node's code, its parent path, its old path and the new name. The quote is
    // stored as typed, and the child keeps its old path \\饮料\\啤酒.
    const TreeNodeSaved renamed = renameTreeNode(db(), kGoodsTreeKind, QStringLiteral("001"), kRoot, QStringLiteral("\\\\饮料"),
                                                 QStringLiteral("酒水'"));
    ASSERT_TRUE(renamed.result.ok) << renamed.result.detail.toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_likecode from t_treecode where F_code = :v"), QStringLiteral("001")).toString(),
              QStringLiteral("\\\\酒水'"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_likecode from t_treecode where F_code = :v"), QStringLiteral("001001")).toString(),
              QStringLiteral("\\\\饮料\\啤酒"));
}

// The branch of 饮料 holds the node itself and 啤酒 but not 香烟. The names are sorted because their
// order is not fixed.
TEST_P(CodeTrees, BranchNamesReachEverySubcategory)
{
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("饮料"), QStringLiteral("\\\\饮料"));
    addTreeNode(db(), QStringLiteral("001001"), QStringLiteral("啤酒"), QStringLiteral("\\\\饮料\\啤酒"));
    addTreeNode(db(), QStringLiteral("002"), QStringLiteral("香烟"), QStringLiteral("\\\\香烟"));
    QStringList names = *treeBranchNames(db(), kGoodsTreeKind, QStringLiteral("饮料"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("啤酒"), QStringLiteral("饮料")}));
}

// A code may appear only once in each tree (F_flag). The second goodtype 001 fails to insert,
// while 001 under area succeeds.
TEST_P(CodeTrees, ACodeIsStoredOncePerTree)
{
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("饮料"), kRoot + QStringLiteral("饮料"));
    EXPECT_FALSE(runStatement(db(),
                              QStringLiteral("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
                                             "values('001', '香烟', '', 'goodtype')")));
    // Another tree may use the same code.
    EXPECT_TRUE(runStatement(db(),
                             QStringLiteral("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
                                            "values('001', '北京', '', 'area')")));
}

// A database from before the unique key: codes stored twice by desks at once get the next free
// code among their siblings, and the service goods type is added to the list and the tree.
TEST_P(CodeTrees, UpgradeRenumbersRepeatedCodesAndAddsTheServiceType)
{
    // Dropping the unique index lets duplicate codes be stored as an older database held them.
    // Setting the version to 6 makes upgradeSchema run again.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX ux_treecode_code")));
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("饮料"), kRoot + QStringLiteral("饮料"));
    // Three siblings all share 001001, and 矿泉水 holds 001002.
    for (const char *name : {"啤酒", "可乐", "果汁"})
        addTreeNode(db(), QStringLiteral("001001"), QString::fromUtf8(name), kRoot + QStringLiteral("饮料\\") + QString::fromUtf8(name));
    addTreeNode(db(), QStringLiteral("001002"), QStringLiteral("矿泉水"), kRoot + QStringLiteral("饮料\\矿泉水"));
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 6")));

    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    EXPECT_EQ(checkSchema(db()), QStringList());
    const auto codeOf = [&](const char *name) {
        return valueOf(db(), QStringLiteral("select F_code from t_treecode where F_name = :v"), QString::fromUtf8(name)).toString();
    };
    // The first 001001, 啤酒, keeps its code. 001002 is taken, so 可乐 and 果汁 get 001003 and 001004.
    // 服务类 is added at the root as 002, the first free code after 001.
    EXPECT_EQ(codeOf("啤酒"), QStringLiteral("001001"));
    EXPECT_EQ(codeOf("可乐"), QStringLiteral("001003"));
    EXPECT_EQ(codeOf("果汁"), QStringLiteral("001004"));
    EXPECT_EQ(codeOf("矿泉水"), QStringLiteral("001002"));
    EXPECT_EQ(codeOf("服务类"), QStringLiteral("002"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_likecode from t_treecode where F_name = :v"), QStringLiteral("服务类")).toString(),
              kRoot + QStringLiteral("服务类"));
    EXPECT_EQ(*codeListNames(db(), QStringLiteral("goodtype")), QStringList{QStringLiteral("服务类")});

    // Once there, a second upgrade adds nothing.
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 6")));
    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_treecode where F_name = :v"), QStringLiteral("服务类")), 1);
    EXPECT_EQ(typeCount(db(), QStringLiteral("goodtype")), 1);
}

HOTEL_INSTANTIATE_DB_TEST(CodeLists);
HOTEL_INSTANTIATE_DB_TEST(CodeTrees);

} // namespace
} // namespace hotel
