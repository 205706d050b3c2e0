// Printing a sales document: the print dialog of its code when 打印状态板 is on, and the
// document as the shipped templates print it from what the windows store.
#include "salesfixtures.h"

#include "controls/ui/recordbarwidget.h"
#include "core/settingscache.h"
#include "documents/sales/ui/frmxs_thd.h"
#include "documents/sales/ui/frmxs_xsd.h"
#include "output/reportservice.h"
#include "output/ui/frmfzprtxz.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

// For both a bill and a return, a document of two lines saved through the window is prepared
// through its code's default template, and the single page must carry the customer, both goods,
// the total 350.30, the date and the document's number.
TEST(SalesPrinting, StoredDocumentsPrintThroughTheirCodesTemplate)
{
    for (SalesKind kind : {SalesKind::Bill, SalesKind::Return}) {
        SalesFixture f(kind);
        // The templates are copied into the fixture's state before the service is built, so the
        // code's default template can be found.
        copyReports(f.state());
        f.doc.load();
        const QString number = f.addDocument({{q("A01"), q("3")}, {q("B02"), q("4")}});
        const ReportService reports(f.state());
        const ReportDocument doc = reports.prepare(reports.defaultTemplate(f.doc.kind().code), f.doc.printSelection());
        ASSERT_EQ(doc.pageCount(), 1);
        // The page's texts are joined with '|' so each expected text is searched for across the
        // whole page with contains.
        const QString page = doc.pageTexts(0).join(u'|');
        for (const char *expected : {"华联商厦", "螺丝", "螺母", "350.30", "2026/12/05"})
            EXPECT_TRUE(page.contains(q(expected))) << expected << " in " << page.toStdString();
        EXPECT_TRUE(page.contains(number)) << page.toStdString();
    }
}

TEST(SalesPrinting, WithThePrintDialogOnTheOperatorChoosesAmongTheCodesTemplates)
{
    for (SalesKind kind : {SalesKind::Bill, SalesKind::Return}) {
        TempApp app;
        Ini_SysXx(app.state());
        app.state().Bo_PrtXz = true;
        const DocumentKind &spec = salesKind(kind);
        makeCustomer(app.db(), q("K01"), q("华联商厦"));
        makeDocument(app.db(), spec.code, bill(spec.code + q("0000001"), q("K01")));
        std::unique_ptr<SalesDocumentWindow> w;
        if (kind == SalesKind::Bill)
            w = std::make_unique<frmXs_xsd>(app.state());
        else
            w = std::make_unique<FrmXs_Thd>(app.state());
        w->show();
        QStringList listed;
        QString title;
        // The first callback clicks Print. The dialog it opens is modal, so the second callback
        // receives that dialog while the click is still running, reads it and closes it.
        withModal([&] { QTest::mouseClick(w->ASDConFrmB1->button(ASDConFrmB::Print), Qt::LeftButton); },
                  [&](QWidget *dialog) {
                      title = dialog->windowTitle();
                      if (auto *d = qobject_cast<FrmfzPrtxz *>(dialog)) {
                          for (int i = 0; i < d->List1->count(); ++i)
                              listed << d->List1->item(i)->text();
                          d->Command2->click(); // 取消: nothing is printed, nothing else opens
                      } else {
                          // Any other dialog is closed too, so the modal loop ends and the title
                          // check below fails instead of the test hanging.
                          dialog->close();
                      }
                  });
        EXPECT_EQ(title, q("打印对话框"));
        // The list holds only the one template seeded for the code, listed under the kind's rights
        // name.
        EXPECT_EQ(listed, QStringList{spec.rightsName}); // the seeded template of the code
        // After 取消 the Print button stays enabled, so the window can still be printed from.
        EXPECT_TRUE(w->ASDConFrmB1->button(ASDConFrmB::Print)->isEnabled());
    }
}
