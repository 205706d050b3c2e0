#pragma once

#include "masterdata/partnerfile.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace jxc {

struct AppState;
class ComBoXz;
class DocumentPrinter;
class RecordBarWidget;
class UCGraphview;
class UCShowPage;

// The customer and supplier windows (frmJcxxKS, frmJcxxCS): one window over PartnerFile, laid
// out as the two files share it. The rules live in PartnerFile; this window lays out the boxes,
// moves their texts, applies the box limits and prints.
class PartnerWindow : public QWidget {
    Q_OBJECT
public:
    PartnerWindow(AppState &app, PartnerKind kind, QWidget *parent = nullptr);
    ~PartnerWindow() override;

    PartnerFile &file() { return *m_file; }
    ASDConFrmB &bar() const;

    // Makes the printer of 打印; tests replace it.
    std::function<std::unique_ptr<DocumentPrinter>(AppState &app, QWidget *owner)> makePrinter;

    UCGraphview *UCGraphview1 = nullptr;
    RecordBarWidget *ASDConFrmB1 = nullptr;
    UCShowPage *UCShowPage1 = nullptr;
    // Text[1] … Text[17] (Text[0] unused); the remark Text18 is several lines.
    std::array<QLineEdit *, 18> Text{};
    QPlainTextEdit *Text18 = nullptr;
    // ComBoXz[1] region, [2] industry, [3] grade (ComBoXz[0] unused).
    std::array<ComBoXz *, 4> ComBoXz_{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void setTabOrders();
    void showForm();
    void setEditing(bool editing);
    void print();

    AppState &m_app;
    PartnerFile *m_file = nullptr;
};

} // namespace jxc
