// test_till_settler PATH COUNT: settles COUNT till receipts on the database at PATH, one after
// the other, each selling 1 × G1 at 1.00 and 2 × G2 at 1.50, and prints each sales-bill number
// on its own line, so that tests can run several at once. A settlement refused because the other
// workstation held the file past the wait is settled again, as the cashier would press Enter
// again; how often is written to the error output.
#include "core/database.h"
#include "pos/tillsettlement.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    jxc::TillSnapshot receipt;
    receipt.lines = {{u"G1"_s, u"G1"_s, u"一"_s, u"个 "_s, u"1"_s, u"1.00"_s, u"100"_s, u"1.00"_s},
                     {u"G2"_s, u"G2"_s, u"二"_s, u"个 "_s, u"2"_s, u"1.50"_s, u"100"_s, u"3.00"_s}};
    receipt.Label_ZJJE = u"4.00"_s;
    receipt.Label_XSBZ = u"销售"_s;
    receipt.machine = u"LS"_s;
    QTextStream out(stdout);
    try {
        auto db = jxc::test::openDatabase(args[1]);
        jxc::TillSettlement settle(*db, {});
        const int count = args[2].toInt();
        int retries = 0;
        for (int i = 0; i < count; ++i) {
            for (;;) {
                try {
                    out << settle.SaveLsd(receipt, QDate::currentDate()).XSDH << '\n';
                    break;
                } catch (const jxc::DbError &e) {
                    if (e.kind() != jxc::DbErrorKind::Locked || ++retries > 50)
                        throw;
                }
            }
        }
        QTextStream(stderr) << "retries " << retries << "\n";
    } catch (const jxc::DbError &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    } catch (const jxc::TillSettleRefused &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    return 0;
}
