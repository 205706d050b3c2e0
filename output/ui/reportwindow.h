#pragma once

#include "output/reportgrid.h"

#include <QColor>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

namespace jxc {

struct AppState;
class CMSec;
class ReportGridView;
class UCGraphStone;
class UCPageOut;

// A report window's design, in twips: the heights of its output bar and title strip, where it
// puts its grid, and its back colour. The statements have a 360 bar and a 585 strip and put the
// grid at 30, 975; the sales and purchase reports have a 375 bar and put it at 0 (15), 975. The
// grid's height is the window's less heightOffset: 1350, or 1750 for the purchase reports.
struct ReportFrameDesign {
    int barHeight = 360;
    int stripHeight = 585;
    int gridLeft = 30;
    int gridTop = 975;
    QSize gridSize{6540, 2505}; // until the window is first resized
    int heightOffset = 1350;
    QColor backColor = {}; // invalid: the window colour of the system
};

// The frame every report window shares: from the top the output bar UCPageOut1, the title strip
// UCGraphStone1 and the grid MSFlexGrid1 showing the window's ReportGrid.
//
// Host protocol, in the window's load step:
//   0. where the window reads the operator's rights, readRights(); when it returns false the
//      window has said why and does not open: its opener deletes it and returns nothing;
//   1. fill the grid through fillGrid() (reset, captions, rows, colours; see ReportGrid);
//   2. setTitle(prefix + "_____" + kind) and, where the report has one, setCaption("查询日期:  "
//      + from + " 起  截止 " + to);
//   3. attach(subtitle): the view shows the grid, and the bar gets the grid and the title read
//      back from the strip, and, when `subtitle` is true, the caption as its subtitle (the sales
//      and purchase reports do; the statements, the ranking and the stock ledger do not).
// The bar reads the grid at every command. A window that runs its report again (the ranking)
// fills it through fillGrid() again after attach().
//
// A fill that fails part-way (an amount past the range, a read that breaks off) leaves no part
// of its report: the rows written so far hold no total and would read as the whole report. The
// grid is emptied, the bar is given no grid (打印, 预览, Excel and Word are off until a fill
// succeeds) and the failure is said.
//
// Resize rule: only while the window is wider than 200 and higher than 2000 twips, the grid's
// width becomes the window's width − 50 and its height the window's height − heightOffset;
// its left and top never change. The bar and the strip follow the window's width at the
// design's heights.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(AppState &app, ReportFrameDesign design = {}, QWidget *parent = nullptr);
    ~ReportWindow() override;

    ReportGrid &grid() { return m_grid; }
    UCPageOut *UCPageOut1() const { return m_bar; }
    UCGraphStone *UCGraphStone1() const { return m_strip; }
    ReportGridView *MSFlexGrid1() const { return m_view; }

    void setTitle(const QString &title);
    void setCaption(const QString &caption);
    void attach(bool captionAsSubtitle);

    // Runs `fill` on grid(). True when it succeeded; when it threw, the grid is left empty, the
    // bar without a grid, and the failure said (showError) after `failurePrefix`.
    bool fillGrid(const std::function<void(ReportGrid &)> &fill, const QString &failurePrefix = QString());
    // Reads the operator's rights in `function` into `rights`. False when they cannot be read:
    // "读取权限失败：" and why has been said, and the window is not to open.
    bool readRights(CMSec &rights, const QString &function);

    // How the window says a failure: a critical message box; tests replace it.
    std::function<void(const QString &text)> showError;

    // The grid's size in twips for a window of `window` twips, or nothing when the rule leaves it.
    static std::optional<QSize> gridSizeFor(QSize window, int heightOffset);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Hands the grid to the bar, or none after a failed fill, once the window is attached.
    void connectOutput();

    AppState &m_app;
    ReportFrameDesign m_design;
    ReportGrid m_grid;
    bool m_attached = false;
    bool m_filled = true;
    UCPageOut *m_bar;
    UCGraphStone *m_strip;
    ReportGridView *m_view;
};

} // namespace jxc
