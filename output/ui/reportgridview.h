#pragma once

#include <QTableView>

namespace jxc {

class ReportGrid;
class ReportGridModel;

// Shows a ReportGrid as the report windows' grid: the caption row stays on top as the heading,
// columns and rows take the grid's widths and heights, width-0 columns are hidden, cells show
// their back colours and alignments, all in the grid's font. The view reads the grid when it
// is attached and on refresh(); a report is filled first and attached after.
class ReportGridView : public QTableView {
    Q_OBJECT
public:
    explicit ReportGridView(QWidget *parent = nullptr);
    ~ReportGridView() override;

    void setGrid(const ReportGrid *grid);
    const ReportGrid *grid() const;
    // Shows the grid's current contents, sizes and font again.
    void refresh();
    // Keeps the first `count` columns in place while the grid scrolls sideways (0: none).
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozenCount; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The frozen columns are a second view over the same model laid over the left edge.
    void syncFrozen();
    void placeFrozen();

    ReportGridModel *m_model;
    QTableView *m_frozen = nullptr;
    int m_frozenCount = 0;
};

} // namespace jxc
