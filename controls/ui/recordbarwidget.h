#pragma once

#include "controls/asdconfrmb.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QPushButton;

namespace jxc {

struct AppState;

// The record bar on screen: ten buttons over its ASDConFrmB, which it owns. A host keeps the
// pointer from bar(), sets it up and answers its events:
//
//     auto *barWidget = new RecordBarWidget(app, this);
//     ASDConFrmB *bar = barWidget->bar();
//     bar->setRights(sec);
//     bar->Str_SelectFrom = u"select * from  jcxxzy"_s; …
//     connect(bar, &ASDConFrmB::ShowFields, this, &FrmStaff::showFields); …
//     bar->C_IniConFrm();
//
// The window it sits in does not close, nor does the program end, while the bar cannot tell
// whether its last save was stored and finds it was not, or cannot find out yet
// (ASDConFrmB::mayClose).
class RecordBarWidget : public QWidget, public RecordBarUi {
    Q_OBJECT
public:
    explicit RecordBarWidget(AppState &app, QWidget *parent = nullptr);

    ASDConFrmB *bar() const { return m_bar; }
    QPushButton *button(int index) const { return m_buttons.at(index); }

    void message(const QString &text, MessageIcon icon) override;
    void showLookup(LookupList &list) override;
    void closeHost() override;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The end of the program asks the bar (ProgramEnd), as its window's close asks it.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    AppState &m_app;
    ASDConFrmB *m_bar;
    std::array<QPushButton *, ASDConFrmB::ButtonCount> m_buttons{};
    // The window whose close the bar is asked about: known once the bar shows in it.
    QPointer<QWidget> m_host;
};

} // namespace jxc
