// test_voucher_saver PATH COUNT: saves COUNT customer receipts (customer K01, amount 1) through
// the receipt's record bar on the database at PATH, and prints each stored number on its own
// line, so that tests can run several at once. Any refusal or failure goes to stderr.
#include "controls/asdconfrmb.h"
#include "core/appstate.h"
#include "settlement/voucherfile.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace jxc;

namespace {

struct ErrorLog : RecordBarUi {
    void message(const QString &text, MessageIcon) override { QTextStream(stderr) << text << "\n"; }
    void showLookup(LookupList &) override {}
    void closeHost() override {}
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    if (args.size() != 3)
        return 2;
    QTextStream out(stdout);
    try {
        AppState app;
        app.Str_DbPath = args[1];
        app.Db_Jxc = jxc::test::openDatabase(args[1]);
        app.Str_UserName = QStringLiteral("System");
        app.Str_UserGroup = QStringLiteral("系统管理员组");
        ErrorLog ui;
        ASDConFrmB bar(app);
        bar.setUi(&ui);
        VoucherFile file(app, bar, VoucherKind::Receipt);
        QObject::connect(&file, &RecordFile::message,
                         [&ui](const QString &text, MessageIcon icon) { ui.message(text, icon); });
        file.load();
        const int count = args[2].toInt();
        for (int i = 0; i < count; ++i) {
            bar.click(ASDConFrmB::AddSave);
            file.form.KHBH = QStringLiteral("K01");
            file.form.Tjsje = QStringLiteral("1");
            bar.click(ASDConFrmB::AddSave);
            if (bar.mode() != ASDConFrmB::Mode::Browse)
                return 1;
            out << file.form.lblDH << Qt::endl; // at once: a test may kill it at any moment
        }
    } catch (const DbError &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    return 0;
}
