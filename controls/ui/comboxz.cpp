#include "controls/ui/comboxz.h"

#include "controls/ui/msgbox.h"
#include "core/database.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The drop-down that lets its owner settle the typed value before the list opens: picking from
// the list replaces the text.
class LookupComboBox : public QComboBox {
public:
    LookupComboBox(std::function<void()> beforeList, QWidget *parent)
        : QComboBox(parent), m_beforeList(std::move(beforeList))
    {
    }

    void showPopup() override
    {
        m_beforeList();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_beforeList;
};

} // namespace

ComBoXz::ComBoXz(QWidget *parent) : QWidget(parent), m_combo(new LookupComboBox([this] { offerToAdd(); }, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    m_combo->setFont(f);
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->installEventFilter(this);
    m_combo->setEnabled(false);
    // A value typed is a new value, to be asked about again.
    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, [this] { m_answered.reset(); });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ask = [this](const QString &text) { return askOkCancel(this, text); };
}

void ComBoXz::setLookupTable(Database &db, const QString &table, const QString &field)
{
    m_table.emplace(db, table, field);
}

QString ComBoXz::ComBoValue() const
{
    return m_combo->currentText();
}

void ComBoXz::setComBoValue(const QString &value)
{
    m_answered.reset();
    m_combo->setEditText(value);
}

void ComBoXz::IniComBo()
{
    if (!m_table)
        return;
    const QString text = m_combo->currentText();
    m_combo->clear();
    m_combo->addItems(m_table->values());
    m_combo->setEditText(text);
}

void ComBoXz::PComBoEdit(bool Pe)
{
    m_combo->setEnabled(Pe);
}

bool ComBoXz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                // The host may name or change its table here; the list is then read again.
                emit EvIniComBo();
                IniComBo();
            }
            break;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                offerToAdd();
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
                deletePressed(); // the key still edits the text afterwards
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ComBoXz::offerToAdd()
{
    const QString text = m_combo->currentText();
    if (!m_table || text.isEmpty() || m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    // Once for a value shown or typed: the question's own box, the list opening after it and the
    // record bar locking the combo all take the focus from it too.
    if (m_answered == text)
        return;
    m_answered = text;
    if (!ask(QStringLiteral("是否添加新记录")))
        return;
    const QString stored = m_table->cut(text);
    m_combo->setEditText(stored);
    try {
        m_table->add(stored);
    } catch (const DbError &) {
        // A value the table refuses (one already listed in another letter case) is not added.
        return;
    }
    m_combo->addItem(stored);
    m_combo->setEditText(stored);
    emit EvLoseFocus();
    update();
}

void ComBoXz::deletePressed()
{
    const QString text = m_combo->currentText();
    const int item = m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!m_table || item < 0)
        return;
    if (!ask(QStringLiteral("是否删除记录")))
        return;
    try {
        if (!m_table->remove(text))
            return;
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
        return;
    }
    const int cursor = m_combo->lineEdit()->cursorPosition();
    m_combo->removeItem(item);
    m_combo->setEditText(text);
    m_combo->lineEdit()->setCursorPosition(cursor);
    emit EvLoseFocus();
}

} // namespace jxc
