// The 备注 box of the trade documents, one line high, shows what it holds from its first line
// whenever a document is shown, and while a remark is edited, lines added and taken away again.
#include "mainwindowtest.h"
#include "posting/fixtures.h"

#include "controls/asdconfrmb.h"
#include "controls/ui/recordbarwidget.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/ui/tradedocumentwindow.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;
using namespace jxc;
using namespace jxc::test;

namespace {

struct RemarkCase {
    const char *name;
    QString task;
    QString code;
};

const RemarkCase remarkCases[] = {
    {.name = "SalesBill", .task = u"销货单"_s, .code = u"XS"_s},
    {.name = "SalesReturn", .task = u"销退单"_s, .code = u"XT"_s},
    {.name = "PurchaseReceipt", .task = u"进货单"_s, .code = u"JH"_s},
    {.name = "PurchaseReturn", .task = u"进退单"_s, .code = u"JT"_s},
};

void PrintTo(const RemarkCase &c, std::ostream *os)
{
    *os << c.name;
}

class DocumentRemark : public MainWindowTest, public ::testing::WithParamInterface<RemarkCase> {
protected:
    TradeDocumentWindow *openDocument(const QString &task)
    {
        QMdiSubWindow *sub = open(task);
        return sub ? qobject_cast<TradeDocumentWindow *>(sub->widget()) : nullptr;
    }

    static void press(TradeDocumentWindow *w, ASDConFrmB::Button b)
    {
        QTest::mouseClick(w->ASDConFrmB1->button(b), Qt::LeftButton);
    }

    // The box as the operator sees it: some of its pixels are the text's.
    static bool showsText(QPlainTextEdit *box)
    {
        const QImage seen = box->viewport()->grab().toImage();
        int ink = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                if (qGray(seen.pixel(x, y)) < 128)
                    ++ink;
        return ink > 10;
    }

    // The line of the remark at the top of the box, counted from 0.
    static int topLine(QPlainTextEdit *box) { return box->verticalScrollBar()->value(); }
};

// Three documents: two whose remark has two lines, the same in both, and the last, which the
// window opens on, of one line. Enter and BackSpace in the last one's remark, then a remark left
// at its second line and the edit cancelled, then the document before it.
TEST_P(DocumentRemark, ShowsWhatItHoldsFromItsFirstLine)
{
    const RemarkCase &c = GetParam();
    const DocumentKind &kind = DocumentKind::of(c.code);
    makePartner(db(), c.code, u"P01"_s, u"华联商厦"_s);
    const QString twoLines = u"第一行\n第二行"_s;
    const QString remarks[] = {twoLines, twoLines, u"送货上门"_s};
    for (int i = 0; i < 3; ++i) {
        DocSpec doc;
        doc.number = c.code + u"000000"_s + QString::number(i + 1);
        makeDocument(db(), c.code, doc);
        db().exec(u"UPDATE %1 SET BZ = ? WHERE %2 = ?"_s.arg(kind.headerTable, kind.key), {remarks[i], doc.number});
    }
    TradeDocumentWindow *w = openDocument(c.task);
    ASSERT_NE(w, nullptr);
    QPlainTextEdit *box = w->Text21;
    ASSERT_EQ(box->toPlainText(), u"送货上门"_s);
    EXPECT_TRUE(showsText(box));

    press(w, ASDConFrmB::EditCancel); // 修改
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, u"x"_s);
    EXPECT_TRUE(showsText(box)) << "the line typed on";
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->toPlainText(), u"送货上门"_s);
    EXPECT_TRUE(showsText(box)) << "back to one line";
    EXPECT_EQ(topLine(box), 0);
    press(w, ASDConFrmB::EditCancel); // 取消

    press(w, ASDConFrmB::Previous);
    ASSERT_EQ(box->toPlainText(), twoLines);
    EXPECT_TRUE(showsText(box));
    EXPECT_EQ(topLine(box), 0);

    press(w, ASDConFrmB::EditCancel); // 修改
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    ASSERT_EQ(topLine(box), 1) << "the line being edited";
    EXPECT_TRUE(showsText(box));
    press(w, ASDConFrmB::EditCancel); // 取消: the document shown again
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    EXPECT_TRUE(showsText(box));
    EXPECT_EQ(topLine(box), 0);

    press(w, ASDConFrmB::Previous);
    ASSERT_EQ(w->bar().UCPageCur(), 1);
    ASSERT_EQ(box->toPlainText(), twoLines);
    EXPECT_TRUE(showsText(box));
    EXPECT_EQ(topLine(box), 0);
}

// A remark of one paragraph longer than the box wraps in it: the line holding the cursor is in
// view while words are typed at its end, a Chinese phrase among them, and as Up and Down move
// through its lines.
TEST_P(DocumentRemark, TheCursorsLineOfALongParagraphIsInView)
{
    TradeDocumentWindow *w = openDocument(GetParam().task);
    ASSERT_NE(w, nullptr);
    press(w, ASDConFrmB::AddSave); // 添加
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Add);
    QPlainTextEdit *box = w->Text21;
    box->setFocus();
    // A line of the box's font is a pixel or two higher than the box: in view, its middle is.
    const auto cursorInView = [box] { return box->viewport()->rect().contains(box->cursorRect().center()); };
    const auto cursorLine = [box] {
        const QTextCursor at = box->textCursor();
        return at.block().layout()->lineForTextPosition(at.positionInBlock()).lineNumber();
    };
    for (int word = 0; word < 12; ++word) {
        QTest::keyClicks(box, u"deliver "_s);
        EXPECT_TRUE(cursorInView()) << "word " << word << " on line " << cursorLine();
        if (word == 6) {
            QInputMethodEvent phrase;
            phrase.setCommitString(u"送货上门"_s);
            QApplication::sendEvent(box, &phrase);
            EXPECT_TRUE(cursorInView()) << "a phrase on line " << cursorLine();
        }
    }
    ASSERT_EQ(box->document()->blockCount(), 1);
    const int last = cursorLine();
    ASSERT_GE(last, 2) << "the paragraph wraps";
    for (int line = last - 1; line >= 0; --line) {
        QTest::keyClick(box, Qt::Key_Up);
        ASSERT_EQ(cursorLine(), line);
        EXPECT_TRUE(cursorInView()) << "up to line " << line;
    }
    for (int line = 1; line <= last; ++line) {
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(cursorLine(), line);
        EXPECT_TRUE(cursorInView()) << "down to line " << line;
    }
    EXPECT_TRUE(showsText(box));
}

INSTANTIATE_TEST_SUITE_P(TradeDocuments, DocumentRemark, ::testing::ValuesIn(remarkCases),
                         [](const ::testing::TestParamInfo<RemarkCase> &row) { return std::string(row.param.name); });

} // namespace
