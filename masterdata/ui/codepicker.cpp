#include "masterdata/ui/codepicker.h"

#include "controls/lookuplist.h"
#include "controls/ui/frmlistcxdj.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/ui/columnlimit.h"
#include "masterdata/ui/uc_button.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace jxc {

CodePicker::CodePicker(AppState &app, PickerKind kind, QWidget *parent)
    : QWidget(parent), m_app(app), m_spec(PickerSpec::of(kind)), m_box(new QLineEdit(this)),
      m_button(new Uc_button(this))
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    m_box->setFont(f);
    m_box->installEventFilter(this);
    // A code longer than the file's codes could never be found.
    limitToColumn(m_box, app.db(), m_spec.table, m_spec.keyField);
    // The button lies over the box's right end but is no child of it: a click on it must not
    // hand the focus to the box on its way up.
    m_button->raise();
    setFocusProxy(m_box);
    connect(m_button, &Uc_button::clicked, this, &CodePicker::browse);

    showNotFound = [this](const QString &text) { showMessage(this, text, MessageIcon::Information); };
    showList = [this](LookupList &list) {
        FrmListCxDJ window(list, this);
        window.exec();
    };
}

QSize CodePicker::sizeHint() const
{
    return QSize(twips(1800), m_box->sizeHint().height());
}

bool CodePicker::UcTextLook() const
{
    return m_box->isReadOnly();
}

void CodePicker::setUcTextLook(bool locked)
{
    m_box->setReadOnly(locked);
}

QString CodePicker::code() const
{
    return m_box->text();
}

void CodePicker::setCode(const QString &code)
{
    m_box->setText(code);
}

void CodePicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The box fills the control; the button lies inside its right end.
    m_box->setGeometry(rect());
    const int w = twips(275);
    m_button->setGeometry(m_box->x() + m_box->width() - twips(280), twips(10), w, std::max(1, height() - twips(30)));
    m_box->setTextMargins(0, 0, w, 0);
}

bool CodePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::FocusOut) {
        // Leaving the box, not the window losing activation or a popup opening.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lookUpTypedCode();
    }
    return QWidget::eventFilter(watched, event);
}

void CodePicker::lookUpTypedCode()
{
    m_lookedUp = true;
    if (!m_spec.looksUpTypedCode)
        return;
    const QString typed = m_box->text();
    if (typed.isEmpty())
        return;
    std::optional<QSqlRecord> row;
    try {
        row = PickerLookup(m_app.db()).find(m_spec, typed);
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
        return;
    }
    if (row) {
        // The box keeps the code as typed; the row holds it as stored.
        m_rs = *row;
        raisePicked();
        return;
    }
    m_rs = QSqlRecord();
    m_box->clear();
    showNotFound(m_spec.notFoundMessage);
}

void CodePicker::browse()
{
    if (UClook)
        return;
    // The click leaves the box: a code typed there is looked up (and refused) before the list
    // opens. The button takes no focus by itself, so it is given the focus here.
    if (m_box->hasFocus()) {
        m_lookedUp = false;
        m_button->setFocus(Qt::MouseFocusReason);
        if (!m_lookedUp)
            lookUpTypedCode();
    }

    LookupList list(m_app);
    list.CXMC = m_spec.lookupName;
    list.Cur_WHERE = SqlFilter();
    list.Old_Where = SqlFilter();
    list.F_Order = m_spec.order;
    list.Int_MSelect = 1;
    list.Str_Key = m_spec.qualifiedKey();
    showList(list);

    // Cancelled, or nothing picked: everything stays as it was.
    if (list.C_FrmCol_GetIndex.isEmpty())
        return;
    const int row = list.C_FrmCol_GetIndex.constFirst();
    if (row < 1 || row > list.rowCount())
        return;
    std::optional<QSqlRecord> picked;
    try {
        picked = PickerLookup(m_app.db()).find(m_spec, list.RS_SC().key(row - 1));
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
        return;
    }
    // A row deleted by another workstation since the list was read is no pick.
    if (!picked)
        return;
    m_rs = *picked;
    // The host reads Rs_frm() in its handler while the box still shows the previous text.
    raisePicked();
    m_box->setText(m_rs.value(m_spec.keyField).toString());
}

} // namespace jxc
