#pragma once

#include <QDialog>
#include <QHash>
#include <QPoint>

class QAction;
class QComboBox;
class QLabel;
class QScrollBar;
class QStatusBar;
class QToolBar;

namespace jxc {

class PagePicture;

// The print preview "打印预览": shows one page at a time, turns pages, pans the page and
// starts printing or a PDF file. It knows nothing of what it shows: it asks its owner for every
// page through BrushView, for printing through BrushPrint and for a PDF file through BrushPdf;
// the owner tells it the page counts.
//
// An owner creates it, connects the three signals, calls load() (which asks for page 1) and then
// showModal(). The preview closes itself after BrushPrint; after BrushPdf the owner closes it
// once the file is written (a cancelled save dialog leaves it open). Positions of the page are
// kept in twips (15 to a screen pixel), home at 1000, 1000.
class FrmfzPrintV : public QDialog {
    Q_OBJECT
public:
    explicit FrmfzPrintV(QWidget *parent = nullptr);

    // Pages across (column strips) and down (row pages); each rewrites the status texts.
    void setPageCs(int pages);
    void setPageRs(int pages);
    int totalPages() const { return m_total; }
    int currentPage() const { return m_page; }

    PagePicture *PictureView() const { return m_picture; }

    // Fills the page-set list, puts the page picture home and asks for page 1.
    void load();
    // Shows the window maximised and modal; returns once it has closed.
    void showModal();

    // A tool bar key: "Prt", "Pdf" (输出为 PDF 文件), "P1", "P2", "P3", "P4" or "Exit"; any other
    // key does nothing.
    void toolbarKey(const QString &key);
    QAction *toolAction(const QString &key) const { return m_actions.value(key); }

    // The status bar's panels, from 1: 2 holds the page count, 3 the current page.
    QString statusPanel(int panel) const;
    // The page picture's left and top in twips.
    QPoint pictureTwips() const { return m_pos; }

    QComboBox *Combo1 = nullptr;
    QScrollBar *HScrolPic = nullptr;
    QScrollBar *VScrolPic = nullptr;

signals:
    void BrushView(int page);
    void BrushPrint();
    void BrushPdf();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage();
    void writeStatus();
    void movePicture(QPoint twips);
    void dragTo(QPoint pointerTwips);

    QWidget *m_topStrip = nullptr;
    QWidget *m_rightStrip = nullptr;
    QWidget *m_bottomStrip = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_panels[3] = {};
    QToolBar *m_toolbar = nullptr;
    QHash<QString, QAction *> m_actions;
    PagePicture *m_picture = nullptr;

    int m_pagesAcross = 1;
    int m_pagesDown = 1;
    int m_total = 0;
    int m_page = 1;
    QPoint m_home{1000, 1000};
    QPoint m_pos{1000, 1000};
    QPoint m_dragStart;
};

} // namespace jxc
