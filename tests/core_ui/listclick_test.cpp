#include "core/ui/listclick.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;

// The click comes once for each thing the operator or the program does: a change of the current
// item by the keyboard, by the mouse or by the program, and a click on the item already current.
TEST(ListClick, ComesOnceForEachChangeOfItemAndForAClickOnTheCurrentOne)
{
    QListWidget list;
    list.addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    for (const char *name : {"甲", "乙", "丙"})
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(name)}));
    struct View {
        const char *name;
        QAbstractItemView *view;
        std::function<void(int)> setCurrent;
        std::function<QRect(int)> rectOf;
    };
    const View views[] = {
        {"a list", &list, [&](int row) { list.setCurrentRow(row); },
         [&](int row) { return list.visualItemRect(list.item(row)); }},
        {"a tree", &tree, [&](int row) { tree.setCurrentItem(tree.topLevelItem(row)); },
         [&](int row) { return tree.visualItemRect(tree.topLevelItem(row)); }},
    };
    for (const View &v : views) {
        SCOPED_TRACE(v.name);
        QList<int> clicks;
        onListClick(v.view, [&](const QModelIndex &item) { clicks << item.row(); });
        v.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v.view));
        const auto click = [&](int row) {
            QTest::mouseClick(v.view->viewport(), Qt::LeftButton, {}, v.rectOf(row).center());
        };

        v.setCurrent(0);
        EXPECT_EQ(clicks, QList<int>{0}) << "chosen by the program";
        QTest::keyClick(v.view, Qt::Key_Down);
        QTest::keyClick(v.view, Qt::Key_Down);
        QTest::keyClick(v.view, Qt::Key_Up);
        EXPECT_EQ(clicks, (QList<int>{0, 1, 2, 1})) << "the arrow keys";
        QTest::keyClick(v.view, Qt::Key_Up);
        QTest::keyClick(v.view, Qt::Key_Up);
        EXPECT_EQ(clicks, (QList<int>{0, 1, 2, 1, 0})) << "nothing above the first";
        clicks.clear();
        click(2);
        EXPECT_EQ(clicks, QList<int>{2}) << "a click on another item";
        click(2);
        EXPECT_EQ(clicks, (QList<int>{2, 2})) << "a click on the current item";
        // A press on the current item released on another is no click, and changes nothing.
        QTest::mousePress(v.view->viewport(), Qt::LeftButton, {}, v.rectOf(2).center());
        QTest::mouseRelease(v.view->viewport(), Qt::LeftButton, {}, v.rectOf(0).center());
        click(1);
        EXPECT_EQ(clicks, (QList<int>{2, 2, 1}));
        v.view->hide();
    }
}
