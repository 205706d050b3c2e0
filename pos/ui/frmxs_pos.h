#pragma once

#include "pos/tillsession.h"

#include <QSet>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QStatusBar;
class QTableView;
class QTimer;

namespace jxc {
class FrmXs_PosShow;
}

namespace jxc {

struct AppState;
class TillGridModel;

// The till window "零售窗口": a maximised top-level window worked from one input line. Keys act
// when they are released in the input line after going down there (TillSession::KeyUp); the
// window shows the receipt and its labels afterwards and puts the focus back on the input line.
//
// F2 shows the key help FrmXs_PosHelp, F3 the cashier log-in Frmxs_PosXz (a log-in sets JQBH
// and runs Form_Load again), keypad + with lines the amount window FrmXs_PosShow, whose Enter
// settles the sale (TillSession::PShow_JSLSD) while it shows. Each key also emits its signal
// (F2Pressed, F3Pressed, payRequested); a receiver connected to it takes the key over and no
// window opens.
class FrmXs_Pos : public QWidget, private TillHost {
    Q_OBJECT
    Q_PROPERTY(QString JQBH READ JQBH WRITE setJQBH)
public:
    explicit FrmXs_Pos(AppState &app, QWidget *parent = nullptr);
    ~FrmXs_Pos() override;

    QString JQBH() const { return m_session.JQBH; }
    void setJQBH(const QString &code) { m_session.JQBH = code; }

    // Start-up; runs when the window is first shown, and after a cashier log-in. A start-up that
    // fails says why and leaves the till as it was; false then.
    bool Form_Load();
    // A new receipt (after a settled sale).
    void NewLsd();

    TillSession &session() { return m_session; }
    // The amount window of the payment in progress; null when none shows.
    FrmXs_PosShow *PShow() const { return m_pshow; }
    // The goods catalogue F5 opens; FrmListSp unless replaced.
    void setGoodsCatalogue(std::function<CataloguePick(QWidget *)> catalogue) { m_catalogue = std::move(catalogue); }
    // Where a settled sale's receipt goes; the program's printer unless replaced (a PDF file,
    // say). Returns an empty text when it went out, else why not.
    void setReceiptPrinter(std::function<QString(const TillReceiptPage &)> printer) { m_printer = std::move(printer); }

    // The controls, by their design names.
    QLabel *LDate = nullptr;
    QLabel *Label2[2] = {nullptr, nullptr}; // the title and its shadow
    QLabel *mTime = nullptr;
    QLabel *Label_Xsdh = nullptr;
    QLabel *Label_Sky = nullptr;
    QLabel *Label_GZBH = nullptr;
    QLabel *Label_YYY = nullptr;
    QLabel *Label_JQBH = nullptr;
    QTableView *MSFlexGrid1 = nullptr;
    QLabel *Label_Card = nullptr;
    QLabel *Label_FKJE = nullptr;
    QLabel *Label_ZLJE = nullptr;
    QLabel *Label_XJJE = nullptr;
    QLabel *Label_ZK = nullptr;
    QLabel *Label_ZJJE = nullptr;
    QLabel *Label_XSBZ = nullptr;
    QLabel *Label_SL = nullptr;
    QLabel *Label_FKBZ = nullptr;
    QLabel *Label_HL = nullptr;
    QLineEdit *Text_Sr = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *panel[5] = {nullptr, nullptr, nullptr, nullptr, nullptr}; // panels 1 to 4
    QTimer *Timer1 = nullptr;

    // Showing a till that is not loaded yet runs its start-up first; when that fails the window
    // says why and closes instead of showing.
    void setVisible(bool visible) override;

    // The till key of a key event of the input line.
    static TillKey keyOf(int key, Qt::KeyboardModifiers modifiers);

signals:
    void F2Pressed();
    void F3Pressed();
    void payRequested(const jxc::TillPayTexts &texts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Refused while the till cannot tell whether its paid receipt was stored
    // (TillSession::mayClose); the end of the program asks it the same way (ProgramEnd).
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void message(const QString &text, MessageIcon icon) override;
    bool askYesNo(const QString &text) override;
    CataloguePick chooseGoods() override;
    void showKeyHelp() override;
    void cashierLogin() override;
    void pay(const TillPayTexts &texts) override;
    QString printReceipt(const TillReceiptPage &page) override;
    void tillChanged() override;

    void build();
    // The session's start-up and the screen after it; why it failed, or empty.
    QString startUp();
    void refresh();
    void showCurrentLine();
    void gridClicked(int row);

    AppState &m_app;
    TillSession m_session;
    TillGridModel *m_model = nullptr;
    std::function<CataloguePick(QWidget *)> m_catalogue;
    std::function<QString(const TillReceiptPage &)> m_printer;
    bool m_shown = false;
    // The keys gone down in the input line and not up yet.
    QSet<int> m_down;
    FrmXs_PosShow *m_pshow = nullptr;
};

} // namespace jxc
