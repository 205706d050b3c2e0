/*
 * Checks that a goods, customer, supplier or staff record is not deleted while a document, ledger
 * or voucher row names it. Each UseCase pairs a file kind with one SQL row that names the code U1.
 * checkDeletes builds that file's fixture, seeds F1 and U1, adds the row, then deletes U1 and F1
 * through the bar. Cases marked not refused put U1 in a column, or under a voucher type, that the
 * file does not treat as naming its record, so U1 is deleted.
 */
#include "masterdata/goodsfile.h"
#include "masterdata/partnerfile.h"
#include "masterdata/recordusage.h"
#include "masterdata/stafffile.h"

#include "core/database.h"

#include "support/recordfilefixture.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;
using B = jxc::ASDConFrmB;

namespace {

enum class FileKind { Goods, Customers, Suppliers, Staff };

// A row that names the master record "U1" (or, for `refused` false, does not name it as the file
// means it).
struct UseCase {
    const char *name;
    FileKind file;
    // Must begin with INSERT INTO and the table name, since checkDeletes takes the third
    // space-separated word as the table it counts.
    const char16_t *useRow;
    bool refused;
};

// The goods sales line names lowercase u1, so the usage check must match the code in any letter
// case. Vouchers keep the partner code in KHBH for both kinds, and PZXZ decides which kind: the
// same payable voucher row blocks a supplier but not a customer.
const UseCase useCases[] = {
    {"GoodsOnASalesLine", FileKind::Goods, u"INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH) VALUES ('XS1', 1, 'u1')", true},
    {"GoodsOnAPurchaseLine", FileKind::Goods, u"INSERT INTO Cg_jhdmx (JHDH, FLH, SPBH) VALUES ('JH1', 1, 'U1')", true},
    {"GoodsInTheLedger", FileKind::Goods, u"INSERT INTO Kc_kczz (QJ, SPBH) VALUES (202601, 'U1')", true},
    {"CustomerOnASalesBill", FileKind::Customers, u"INSERT INTO Xs_xsd (XSDH, KHBH) VALUES ('XS1', 'U1')", true},
    {"CustomerOnAReceivableVoucher", FileKind::Customers,
     u"INSERT INTO FzCw_Pzk (SYH, PZXZ, KHBH) VALUES ('SK1', '应收凭证', 'U1')", true},
    {"CustomerCodeOnlyOnAPayableVoucher", FileKind::Customers,
     u"INSERT INTO FzCw_Pzk (SYH, PZXZ, KHBH) VALUES ('FK1', '应付凭证', 'U1')", false},
    {"SupplierOnAPurchaseReceipt", FileKind::Suppliers, u"INSERT INTO Cg_jhd (JHDH, CSBH) VALUES ('JH1', 'U1')", true},
    {"SupplierOnAPayableVoucher", FileKind::Suppliers,
     u"INSERT INTO FzCw_Pzk (SYH, PZXZ, KHBH) VALUES ('FK1', '应付凭证', 'U1')", true},
    {"SupplierCodeOnlyOnASalesBill", FileKind::Suppliers, u"INSERT INTO Xs_xsd (XSDH, KHBH) VALUES ('XS1', 'U1')",
     false},
    {"StaffOnASalesBill", FileKind::Staff, u"INSERT INTO Xs_xsd (XSDH, GZBH) VALUES ('XS1', 'U1')", true},
    {"StaffOnAPurchaseReceipt", FileKind::Staff, u"INSERT INTO Cg_jhd (JHDH, GZBH) VALUES ('JH1', 'U1')", true},
    {"StaffOnAVoucher", FileKind::Staff, u"INSERT INTO FzCw_Pzk (SYH, GZBH) VALUES ('SK1', 'U1')", true},
    {"StaffNamedOnlyAsAWorkOrder", FileKind::Staff,
     u"INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, ZYDH) VALUES ('XS1', 1, 'G', 'U1')", false},
};

// The master table of a file and how a record of it is made.
struct Master {
    QString table;
    QString insert;
};

// Goods also gets the code as its SPTM. Staff breaks out of the switch to the final return, so
// each kind yields a master.
Master masterOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Goods:
        return {u"BOMPM"_s, u"INSERT INTO BOMPM (PartNumber, PartName, SPTM) VALUES (?, 'n', ?)"_s};
    case FileKind::Customers:
        return {u"JcxxKH"_s, u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES (?, ?)"_s};
    case FileKind::Suppliers:
        return {u"JcxxCS"_s, u"INSERT INTO JcxxCS (CSBH, CSMC) VALUES (?, ?)"_s};
    case FileKind::Staff:
        break;
    }
    return {u"JcxxZy"_s, u"INSERT INTO JcxxZy (GZBH, ZYXM) VALUES (?, ?)"_s};
}

// Two records, F1 (unused) and U1 (the last, where the file opens); the use row; then 删除 on U1
// and on F1.
template <typename File, typename... Args> void checkDeletes(const UseCase &c, Args... args)
{
    jxc::test::RecordFileParts<File> f(args...);
    const Master master = masterOf(c.file);
    f.app.db().exec(u"DELETE FROM "_s + master.table);
    // The rows are inserted in this order so that U1 is the last row, where the file opens; the
    // ASSERT after load depends on it.
    for (const QString &code : {u"F1"_s, u"U1"_s})
        f.app.db().exec(master.insert, {code, code});
    // For "INSERT INTO Xs_xsdmx (..." the third word is Xs_xsdmx.
    const QString useTable = QString::fromUtf16(c.useRow).section(u' ', 2, 2);
    f.app.db().exec(QString::fromUtf16(c.useRow));
    f.file.load();
    ASSERT_EQ(f.bar.C_RS().key().toString(), u"U1"_s);

    f.bar.click(B::Delete);
    // A refusal shows recordInUseMessage through the bar and keeps both master rows and the use
    // row. The bar stays on U1, page 2 of 2, and Previous then moves to F1. Otherwise U1 is gone
    // with no message, and the bar is expected on F1.
    if (c.refused) {
        EXPECT_EQ(f.ui.messages, QStringList{recordInUseMessage()});
        EXPECT_EQ(f.rowCount(master.table), 2);
        EXPECT_EQ(f.rowCount(useTable), 1);
        EXPECT_EQ(f.bar.C_RS().key().toString(), u"U1"_s);
        EXPECT_EQ(f.bar.UCPageCur(), 2);
        EXPECT_EQ(f.bar.UCPageSum(), 2);
        f.bar.click(B::Previous);
    } else {
        EXPECT_TRUE(f.ui.messages.isEmpty());
        EXPECT_EQ(f.rowCount(master.table), 1);
    }
    // An unused record goes at once, with no question.
    const QStringList before = f.ui.messages;
    ASSERT_EQ(f.bar.C_RS().key().toString(), u"F1"_s);
    f.bar.click(B::Delete);
    // F1 goes in every case, so the table keeps only U1 when it was refused and no rows otherwise.
    // No further message appears.
    EXPECT_EQ(f.rowCount(master.table), c.refused ? 1 : 0);
    if (c.refused) {
        EXPECT_EQ(f.ui.messages, before);
    }
}

class RecordInUseTest : public ::testing::TestWithParam<UseCase> {};

INSTANTIATE_TEST_SUITE_P(Uses, RecordInUseTest, ::testing::ValuesIn(useCases),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_P(RecordInUseTest, ARecordNamedByADocumentLedgerOrVoucherIsNotDeleted)
{
    const UseCase &c = GetParam();
    switch (c.file) {
    case FileKind::Goods:
        // The partner cases pass their PartnerKind through to the fixture's constructor; goods and
        // staff need no argument.
        checkDeletes<GoodsFile>(c);
        break;
    case FileKind::Customers:
        checkDeletes<PartnerFile>(c, PartnerKind::Customer);
        break;
    case FileKind::Suppliers:
        checkDeletes<PartnerFile>(c, PartnerKind::Supplier);
        break;
    case FileKind::Staff:
        checkDeletes<StaffFile>(c);
        break;
    }
}

} // namespace
