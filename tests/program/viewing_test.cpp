// Where the database may only be viewed, the saves of the windows beyond the core (打单设置,
// 产品档案, a trade document) and the cashier command's rules are refused by the program itself,
// in its own words, before anything reaches the server; nothing is written and no number spent.
// (The numbering window's saves, and the mechanism under them all, are tested with the core.)
#include "tradedocs/tradefixture.h"

#include "controls/asdconfrmb.h"
#include "core/shownrows.h"
#include "documents/sales/saleskind.h"
#include "masterdata/goodsfile.h"
#include "output/printtemplaterepository.h"
#include "pos/cashieradmin.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace jxc;
using namespace jxc::test;

namespace {

TEST(Viewing, EverySaveIsRefusedBeforeItIsSentWhereTheDatabaseMayOnlyBeViewed)
{
    TradeFixture owner(salesKind(SalesKind::Bill));
    Database &db = owner.db();
    for (const auto &[xh, name] : {std::pair{0, u"a.rpt"_s}, std::pair{1, u"b.rpt"_s}})
        db.exec(u"INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('XS', ?, ?, ?)"_s,
                {xh, name.left(1).toUpper(), name});
    const auto books = [&db] {
        QString out;
        for (const char *table : {"SysFzDjPrint", "BOMPM", "Xs_xsd", "Xs_xsdmx", "SysFzBh", "XSPOS_USER"})
            out += snapshot(db, QString::fromLatin1(table)) + u'\n';
        return out;
    };
    const QString before = books();

    // Each save as its window makes it, on a workstation viewing the database: the refusal
    // thrown, or what its record bar showed, after `failed`.
    struct Save {
        const char *name;
        QString failed;
        std::function<QString(TradeFixture &)> said;
    };
    const auto thrown = [](const std::function<void()> &save) {
        try {
            save();
        } catch (const DbError &e) {
            return e.text();
        }
        return u"saved"_s;
    };
    const Save saves[] = {
        {"打单设置 删除报表", QString(),
         [&](TradeFixture &w) { return thrown([&] { PrintTemplateRepository(w.db()).remove(u"XS"_s, u"a.rpt"_s); }); }},
        {"打单设置 设置首项", QString(),
         [&](TradeFixture &w) {
             return thrown([&] {
                 PrintTemplateRepository repo(w.db());
                 ShownRows shown;
                 repo.templates(u"XS"_s, &shown);
                 repo.makeDefault(u"XS"_s, u"b.rpt"_s, u"B"_s, shown);
             });
         }},
        {"产品档案 保存", u"保存未完成："_s,
         [](TradeFixture &w) {
             ASDConFrmB bar(w.state());
             RecordedBarUi ui;
             bar.setUi(&ui);
             GoodsFile goods(w.state(), bar);
             goods.load();
             bar.click(ASDConFrmB::AddSave);
             goods.form.Text7 = u"螺丝刀"_s;
             bar.click(ASDConFrmB::AddSave);
             QStringList said;
             for (const auto &m : ui.messages)
                 said << m.first;
             return said.join(u'|');
         }},
        {"销货单 保存", u"保存未完成："_s,
         [](TradeFixture &w) {
             w.addDocument({{u"A01"_s, u"2"_s}});
             QStringList said = w.texts();
             for (const auto &m : w.barUi.messages)
                 said << m.first;
             return said.join(u'|');
         }},
        {"jxc-cashier add (its rules)", QString(),
         [&](TradeFixture &w) { return thrown([&] { CashierAdmin(w.db()).add(u"09"_s, u"测试"_s, u"pw"_s); }); }},
    };

    const ViewingWays ways(owner.app.path());
    for (const ViewingWay &way : ways.list()) {
        SCOPED_TRACE(way.name);
        for (const Save &save : saves) {
            SCOPED_TRACE(save.name);
            TradeFixture viewing(salesKind(SalesKind::Bill), owner.app.path(), way.open());
            const QString said = save.said(viewing);
            const QString refused = save.failed + way.refusal;
            if (way.refusedBeforeSending)
                EXPECT_EQ(said.toStdString(), refused.toStdString());
            else
                EXPECT_TRUE(said.startsWith(refused + u"\n详细信息："_s)) << said.toStdString();
        }
    }
    EXPECT_EQ(books(), before);
}

} // namespace
