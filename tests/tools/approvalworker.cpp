// test_approval_worker PATH SECONDS SEED: one busy workstation. For SECONDS it approves or
// reverses (as each stands) a sales bill picked at random from those in the file and then
// takes a number of "XS", back to back. Prints each number taken on stdout and each error on
// stderr; at the end one line on stdout:
//   # longest-wait-ms N approvals A reversals R refusals F errors E
// where a wait is the time of one approval, reversal or number take. Exit code 1 after errors.
#include "core/database.h"
#include "core/numbering.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <random>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const qint64 until = args[2].toLongLong() * 1000;
    std::mt19937 rng(args[3].toUInt());
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString code = QStringLiteral("XS");
    const QString operatorName = QStringLiteral("System");
    qint64 longest = 0;
    int approvals = 0, reversals = 0, refusals = 0, errors = 0;
    try {
        auto db = jxc::test::openDatabase(args[1]);
        QStringList numbers;
        for (const jxc::Row &r : db->select(QStringLiteral("SELECT XSDH FROM Xs_xsd ORDER BY XSDH")))
            numbers << r.value(0).toString();
        if (numbers.isEmpty())
            return 2;
        jxc::clsSH posting(*db);
        jxc::ApprovalService service(*db, posting);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < until) {
            const QString number = numbers[int(rng() % numbers.size())];
            QElapsedTimer wait;
            try {
                wait.start();
                const auto doc = service.readDocument(code, number);
                const bool approving = doc && doc->status == 0;
                const jxc::ApprovalResult r = approving ? service.approve(code, number, operatorName)
                                                        : service.reverse(code, number, operatorName);
                longest = std::max(longest, wait.elapsed());
                if (!r.done)
                    ++refusals; // another workstation changed it between the read and the act
                else if (approving)
                    ++approvals;
                else
                    ++reversals;
                wait.start();
                const QString taken = jxc::GetNewBH(*db, code).code;
                longest = std::max(longest, wait.elapsed());
                out << taken << '\n';
            } catch (const jxc::DbError &e) {
                ++errors;
                err << e.text() << '\n';
            }
        }
    } catch (const jxc::DbError &e) {
        err << e.text() << '\n';
        return 1;
    }
    out << "# longest-wait-ms " << longest << " approvals " << approvals << " reversals " << reversals << " refusals "
        << refusals << " errors " << errors << '\n';
    return errors == 0 ? 0 : 1;
}
