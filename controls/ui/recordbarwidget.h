#pragma once

#include "controls/asdconfrmb.h"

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

private:
    void refresh();

    AppState &m_app;
    ASDConFrmB *m_bar;
    std::array<QPushButton *, ASDConFrmB::ButtonCount> m_buttons{};
};

} // namespace jxc
