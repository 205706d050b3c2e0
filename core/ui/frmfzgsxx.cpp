/*
 * Builds the 本公司信息 dialog: one line edit per company field, laid out in a grid and capped at the
 * stored field widths. The boxes are filled from CompanySettings and written back on 确认. load
 * records the shown row in m_shown and save checks against it, so a change stored elsewhere raises
 * RecordChanged instead of being overwritten. Without the edit right, 确认 is disabled and the
 * dialog only displays the data.
 */
#include "core/ui/frmfzgsxx.h"

#include "core/appstate.h"
#include "core/companysettings.h"
#include "core/database.h"
#include "core/recordchanged.h"
#include "core/ui/changedelsewhere.h"
#include "core/ui/messagebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {
constexpr int twips(int t)
{
    // This conversion truncates: 8580 twips give 572 pixels and 5460 give 364.
    return t / 15;
}
} // namespace

Frmfzgsxx::Frmfzgsxx(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("Frmfzgsxx"));
    setWindowTitle(QStringLiteral("本公司信息"));
    setFont(QFont(QStringLiteral("宋体"), 9));

    // put reads labels[box] for boxes 0 to 14, so the order here must match the field order of
    // m_text.
    const char16_t *labels[] = {u"公司名称 ：", u"（英文名称）", u"公司地址 ：", u"（英文地址）",   u"公司电话 ：",
                                u"    传真 ：", u"联系人：",     u"邮政编码：",  u"E_mail地址 ： ", u"网址：",
                                u"法人代表 ：", u"总经理：",     u"手机：",      u"银行帐号 ：",    u"纳税人号 ："};
    for (int i = 0; i < CompanySettings::FieldCount; ++i) {
        auto *edit = new QLineEdit(this);
        // The boxes are named Text1_0, Text1_1 and so on, by field index.
        edit->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text.append(edit);
    }

    // Eleven rows of six columns (label, box) × 3; a box on a row of its own spans the rest.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Pair `column` puts its label in grid column column * 2 and its box in the next column,
    // spanning `span` columns.
    auto put = [&](int row, int column, int box, int span) {
        auto *label = new QLabel(QString::fromUtf16(labels[box]), this);
        label->setBuddy(m_text[box]);
        grid->addWidget(label, row, column * 2, Qt::AlignRight);
        grid->addWidget(m_text[box], row, column * 2 + 1, 1, span);
    };
    // A box placed at column 1 with span 5 reaches column 5, the grid's last, so a lone box fills
    // its row.
    const int rest = 5;
    put(0, 0, 0, rest);
    put(1, 0, 1, rest);
    put(2, 0, 2, rest);
    put(3, 0, 3, rest);
    put(4, 0, 4, rest);
    // Row 5 holds three pairs (fax, contact, postcode), filling all six columns; row 8 does the
    // same.
    put(5, 0, 5, 1);
    put(5, 1, 6, 1);
    put(5, 2, 7, 1);
    put(6, 0, 8, rest);
    put(7, 0, 9, rest);
    put(8, 0, 10, 1);
    put(8, 1, 11, 1);
    put(8, 2, 12, 1);
    put(9, 0, 13, rest);
    put(10, 0, 14, rest);
    // Only the box columns stretch, so the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    m_ok = new QPushButton(QStringLiteral("&O 确认"), this);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel = new QPushButton(QStringLiteral("&C 取消"), this);
    m_cancel->setObjectName(QStringLiteral("CommandCL"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->addLayout(grid);
    outer->addSpacing(6);
    outer->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &Frmfzgsxx::CommandOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the rights first, then the data.
    CompanySettings company(m_state);
    // The rights are applied before the data is shown, so the button is never enabled for an
    // operator who cannot store.
    m_ok->setEnabled(company.canEdit());
    const QList<int> widths = company.fieldWidths();
    for (int i = 0; i < CompanySettings::FieldCount; ++i) {
        // A field width of zero or less leaves that box without a limit.
        if (widths.at(i) > 0)
            m_text[i]->setMaxLength(widths.at(i));
    }
    showStored();

    const QSize wanted(twips(8580), twips(5460));
    // The twips size is a minimum; it grows to the size hint if the fonts need more, then is
    // fixed.
    setFixedSize(wanted.expandedTo(sizeHint()));
}

void Frmfzgsxx::showStored()
{
    // load also fills m_shown, the base the next save is checked against.
    const QStringList texts = CompanySettings(m_state).load(&m_shown);
    for (int i = 0; i < CompanySettings::FieldCount; ++i)
        m_text[i]->setText(texts.at(i));
}

void Frmfzgsxx::CommandOK_Click()
{
    QStringList texts;
    for (QLineEdit *edit : std::as_const(m_text))
        texts.append(edit->text());
    try {
        // A false return means the operator lacks the right: nothing is stored and the dialog
        // stays open.
        if (!CompanySettings(m_state).save(texts, m_shown)) {
            MessageBox(QMessageBox::Information, QString(), QStringLiteral("当前操作员无此权限"), QMessageBox::Ok, this)
                .exec();
            return;
        }
    } catch (const RecordChanged &e) {
        // Nothing was stored: the window stays, showing what the other workstation stored.
        showChangedElsewhere(this, e.text(), [this] { showStored(); });
        return;
    } catch (const DbError &e) {
        // The row keeps its former values; the window closes either way.
        MessageBox box(QMessageBox::NoIcon, QString(), e.text(), QMessageBox::Ok, this);
        box.exec();
    }
    // Reached after a successful save or after a DbError has been shown.
    accept();
}

} // namespace jxc
