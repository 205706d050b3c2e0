/*
 * Holds the document line grid as a Qt table model, with one LineCells array of texts per line;
 * rows are 1-based in its own API and 0-based in model indexes. IniFlexGrid loads the layout,
 * lists and defaults; GridBank or GridBrsh then fill the lines, either blank or from m_gridRs.
 * Editing runs through the current cell: editorChanged writes the texts, and moveTo and EnterNext
 * call leaveReaction, which reprices the line via LinePricing and refreshes the totals. m_leaveOn
 * holds that reaction off during bulk changes. SaveGridRec and ValidateLines turn the stored lines
 * back into DocumentLine records.
 */
#include "documents/lines/linegridmodel.h"

#include "core/recordchanged.h"
#include "core/valuehelpers.h"
#include "documents/lines/linegridrepository.h"

namespace jxc {

using namespace GridCol;

namespace {

// Four decimals are used for prices and unit costs, two for amounts, as GridBrsh applies them.
QString money4(Currency c)
{
    return FmtMoney4(QVariant::fromValue(c));
}

QString money2(Currency c)
{
    return FmtMoney(QVariant::fromValue(c));
}

// Sums a money cell into a total the way the totals read them (two decimals). A cell or sum past
// the money range leaves the total as it was; such lines cannot be saved anyway.
void addCell(Currency &total, const QString &text)
{
    try {
        total += ValCur2(text);
    } catch (const CurrencyOverflow &) {
    }
}

// A number cell that is not a plain number ("abc", "12kg") shows, once left, what will be
// stored of it: 0, or the number it begins with. An empty cell stays empty.
QString shownOnLeaving(int col, const QString &text)
{
    bool readable = false;
    text.trimmed().toDouble(&readable);
    if (readable || text.trimmed().isEmpty())
        return text;
    switch (col) {
    case SL:
        return LinePricing::plainNumber(ValNumber(text));
    case JS:
        return LinePricing::plainNumber(NzSng(text));
    case ZRJE:
        return money4(ValCur(text));
    default:
        return text;
    }
}

} // namespace

LineGridModel::LineGridModel(AppState &app, QObject *parent) : QAbstractTableModel(parent), m_app(app)
{
    // Index 0 is the hidden fixed column, so it has width 0 and an empty title even before any
    // layout is loaded.
    m_widths = QVector<int>(1, 0);
    m_titles = QStringList(QString());
}

Database &LineGridModel::gridDb() const
{
    // m_db is set by the first IniFlexGrid; until then, grid data comes from m_app.db().
    return m_db ? *m_db : m_app.db();
}

PricingSettings LineGridModel::pricingSettings() const
{
    PricingSettings s;
    s.Bo_SysFx = m_app.Bo_SysFx;
    s.Int_QzFs = m_app.Int_QzFs;
    s.Bo_DYZK = m_app.Bo_DYZK;
    return s;
}

// ---- Set-up -----------------------------------------------------------------------------------

void LineGridModel::IniFlexGrid()
{
    if (!m_db)
        m_db = m_app.Db_Jxc.get();
    // Locations and packings come from m_app.db() here, while layout, defaults and goods come from
    // gridDb().
    LineGridRepository program(m_app.db());
    m_locations = program.locations();
    m_packings = program.packings();
    LineGridRepository grid(gridDb());
    m_layout = grid.layout(m_code, &m_layoutShown);
    // The order matters: IniGridBank sizes the columns from m_layout, IniColumns fills those
    // sizes, and IniCs needs m_locations.
    IniGridBank();
    IniColumns();
    IniCs();
    // Goods are read by their code when one is entered; a set-up starts afresh, so changes to
    // the goods file reach the grid at its next set-up.
    m_goods.clear();
    m_combo3 = 0;
    m_combo1 = 0;
    m_leaveOn = true;
}

void LineGridModel::IniGridBank()
{
    beginResetModel();
    m_lines.clear();
    // There is one grid column per layout row plus column 0; with an empty layout, only column 0
    // remains.
    m_cols = int(m_layout.size()) + 1;
    m_widths.resize(m_cols);
    m_widths[0] = 0;
    // Titles are padded or trimmed to m_cols so IniColumns and headerTitle can index them by
    // column.
    while (m_titles.size() < m_cols)
        m_titles << QString();
    while (m_titles.size() > m_cols)
        m_titles.removeLast();
    m_row = 0;
    m_cellOld.clear();
    endResetModel();
}

void LineGridModel::IniColumns()
{
    // The n-th layout row lays out grid column n; a hidden column keeps its old title.
    for (int n = 1; n < m_cols && n <= m_layout.size(); ++n) {
        const ColumnLayout &c = m_layout.at(n - 1);
        if (c.SHOW) {
            m_widths[n] = c.Width;
            m_titles[n] = c.LMMC;
        } else {
            // A zero width hides the column, and PrevCol and NextCol skip it.
            m_widths[n] = 0;
        }
    }
    // Puts the cursor on column 1 of the current row without running the leave reaction.
    setCurrentQuietly(m_row, 1);
    if (m_cols > 1)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    emit columnsLaidOut();
}

void LineGridModel::IniCs()
{
    m_defaults = DocumentDefaultsRules::fromRows(LineGridRepository(gridDb()).defaultsRows(m_code), m_locations);
    m_hwmc = m_defaults.location;
}

void LineGridModel::defaultsForRecord()
{
    // With m_keepDefaults set, the loaded defaults stay and only the location is reset; otherwise
    // they are re-read from gridDb().
    if (m_keepDefaults)
        m_hwmc = m_defaults.location;
    else
        IniCs();
}

QList<DocumentDefaultsRow> LineGridModel::defaultsRows(ShownRows *shown) const
{
    return LineGridRepository(gridDb()).defaultsRows(m_code, shown);
}

int LineGridModel::columnWidth(int col) const
{
    return col >= 0 && col < m_widths.size() ? m_widths.at(col) : 0;
}

QString LineGridModel::headerTitle(int col) const
{
    return col >= 0 && col < m_titles.size() ? m_titles.at(col) : QString();
}

void LineGridModel::saveLayout(const QList<ColumnLayout> &layout)
{
    // Only the rows with State set are written, but after a successful save the full layout,
    // unlisted rows included, becomes m_layout.
    QList<ColumnLayout> listed;
    for (const ColumnLayout &c : layout)
        if (c.State)
            listed << c;
    LineGridRepository repo(gridDb());
    try {
        repo.saveLayoutFlags(m_code, listed, m_layoutShown);
    } catch (const RecordChanged &) {
        // Another workstation set the columns up since: they are laid out as it stored them.
        m_layout = repo.layout(m_code, &m_layoutShown);
        IniColumns();
        throw;
    }
    m_layout = layout;
    IniColumns();
}

DefaultsSaveResult LineGridModel::saveDefaults(const DocumentDefaults &values, const ShownRows &shown)
{
    DefaultsSaveResult result;
    try {
        result = LineGridRepository(gridDb()).saveDefaults(m_code, values, shown);
    } catch (const RecordChanged &) {
        // New lines are priced with the defaults as the other workstation stored them.
        IniCs();
        throw;
    }
    IniCs();
    return result;
}

// ---- Lines ------------------------------------------------------------------------------------

void LineGridModel::resetLines(QVector<LineCells> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void LineGridModel::GridBank()
{
    defaultsForRecord();
    m_khbh.clear();
    // A blank record has one empty line, with the cursor on its goods code.
    resetLines(QVector<LineCells>(1));
    setCurrentQuietly(1, 1);
}

void LineGridModel::GridBrsh()
{
    defaultsForRecord();
    m_khbh.clear();
    QVector<LineCells> lines;
    if (m_gridRs.isEmpty()) {
        lines.resize(1);
    } else {
        lines.reserve(m_gridRs.size());
        for (const DocumentLine &l : m_gridRs) {
            LineCells c;
            c[SPBH] = l.SPBH;
            c[Name] = l.PartName;
            c[Unit] = l.PartUnit;
            c[SPYS] = l.SPYS.value_or(QString());
            c[SPGG] = l.SPGG.value_or(QString());
            c[SL] = LinePricing::plainNumber(l.SL);
            c[DJ] = money4(l.DJ);
            c[SAV] = LinePricing::plainNumber(l.SAV);
            c[HSDJ] = money4(l.HSDJ);
            // A stored ZK of 0 shows as 100, meaning no discount; recordOf maps 0 back to 100 the
            // same way.
            c[ZK] = l.ZK != 0 ? LinePricing::plainNumber(l.ZK) : QStringLiteral("100");
            c[List] = LinePricing::listPriceText(l.DJ, l.ZK);
            c[JE] = money2(l.JE);
            c[SE] = money2(l.SE);
            c[JSHJ] = money2(l.JSHJ);
            c[ZRJE] = money2(l.ZRJE);
            c[SPPC] = l.SPPC;
            c[BZFS] = l.BZFS;
            c[JS] = LinePricing::plainNumber(l.JS);
            c[HWMC] = l.HWMC;
            c[ZYDH] = l.ZYDH;
            c[CBDJ] = money4(l.CBDJ);
            c[CBJE] = money2(l.CBJE);
            // Margin is JE minus CBJE; if the difference overflows Currency, the cell shows 0.00
            // instead of failing the load.
            try {
                c[Margin] = money2(l.JE - l.CBJE);
            } catch (const CurrencyOverflow &) {
                c[Margin] = QStringLiteral("0.00");
            }
            lines << c;
        }
    }
    resetLines(std::move(lines));
    setCurrentQuietly(1, 1);
}

bool LineGridModel::isStoredLine(const LineCells &c) const
{
    // A line is saved and totalled only with a goods code and a non-zero quantity; for example, a
    // code with a blank SL is skipped.
    return !c[SPBH].isEmpty() && LinePricing::quantity(c[SL]) != 0;
}

DocumentLine LineGridModel::recordOf(int row) const
{
    // row is 1-based and must lie within 1 to m_lines.size().
    const LineCells &c = m_lines.at(row - 1);
    DocumentLine l;
    l.FLH = row;
    l.SPBH = c[SPBH].trimmed();
    if (!c[SPGG].trimmed().isEmpty())
        l.SPGG = c[SPGG];
    if (!c[SPYS].trimmed().isEmpty())
        l.SPYS = c[SPYS];
    l.SL = LinePricing::quantity(c[SL]);
    l.SJSL = l.SL;
    try {
        l.DJ = ValCur(c[DJ]);
        l.HSDJ = ValCur(c[HSDJ]);
        // The amounts come from unit price times quantity through lineAmount, not from the JE and
        // JSHJ cells. SE is their difference, so a saved line's tax equals JSHJ minus JE.
        l.JE = LinePricing::lineAmount(l.DJ, l.SL);
        l.JSHJ = LinePricing::lineAmount(l.HSDJ, l.SL);
        l.SE = l.JSHJ - l.JE;
        l.ZRJE = ValCur(c[ZRJE]);
    } catch (const CurrencyOverflow &) {
        // Any overflow in the prices or amounts becomes LineAmountOutOfRange, which ValidateLines
        // turns into its message.
        throw LineAmountOutOfRange();
    }
    l.SAV = ValNumber(c[SAV]);
    l.ZK = ValNumber(c[ZK]);
    if (l.ZK == 0)
        l.ZK = 100;
    l.SPPC = NzStr(c[SPPC]);
    l.BZFS = NzStr(c[BZFS]);
    l.JS = NzSng(c[JS]);
    // A blank location takes the default location m_hwmc.
    l.HWMC = c[HWMC].trimmed().isEmpty() ? m_hwmc : c[HWMC];
    l.ZYDH = NzStr(c[ZYDH]);
    l.PartName = c[Name];
    l.PartUnit = c[Unit];
    return l;
}

QList<DocumentLine> LineGridModel::SaveGridRec()
{
    // Nothing is recomputed while the lines are read; the leave reaction is on again afterwards
    // whatever happens.
    struct LeaveOff {
        bool &on;
        explicit LeaveOff(bool &flag) : on(flag) { on = false; }
        // Sets the flag back to true, not to whatever value it had before.
        ~LeaveOff() { on = true; }
    } leaveOff(m_leaveOn);

    QList<DocumentLine> out;
    Currency je, jshj;
    // FLH is the grid row number, so skipped lines leave gaps: if only rows 1 and 3 are stored,
    // they get FLH 1 and 3.
    for (int r = 1; r < Rows(); ++r) {
        if (!isStoredLine(m_lines.at(r - 1)))
            continue;
        DocumentLine l = recordOf(r);
        try {
            // The header stores the sums; they must fit as well.
            je += l.JE;
            jshj += l.JSHJ;
        } catch (const CurrencyOverflow &) {
            throw LineAmountOutOfRange();
        }
        out << l;
    }
    // m_gridRs keeps the saved lines so GridBrsh can show them again.
    m_gridRs = out;
    if (Rows() > 1)
        setCurrentQuietly(Rows() - 1, 1);
    return out;
}

QString LineGridModel::ValidateLines() const
{
    // Walks the same lines and sums as SaveGridRec but changes nothing; an empty string means the
    // lines can be saved.
    try {
        Currency je, jshj;
        for (int r = 1; r < Rows(); ++r) {
            if (!isStoredLine(m_lines.at(r - 1)))
                continue;
            const DocumentLine l = recordOf(r);
            je += l.JE;
            jshj += l.JSHJ;
        }
    } catch (const LineAmountOutOfRange &) {
        return LineAmountOutOfRange::message();
    } catch (const CurrencyOverflow &) {
        return LineAmountOutOfRange::message();
    }
    return QString();
}

void LineGridModel::computeTotals()
{
    m_jsJe = m_jsSe = m_jsJs = m_jsCb = m_jsMl = Currency();
    m_jsZr = 0;
    m_jsSL = 0;
    // Example: batches A, blank, A, B, A count 3. The blank is skipped, the second A equals
    // lastBatch, and then B and A each differ.
    QString lastBatch;
    for (const LineCells &c : m_lines) {
        if (!isStoredLine(c))
            continue;
        // Totals read the cell texts as shown, not the amounts recordOf recomputes from prices.
        m_jsSL += LinePricing::quantity(c[SL]);
        addCell(m_jsJe, c[JE]);
        addCell(m_jsSe, c[SE]);
        addCell(m_jsJs, c[JSHJ]);
        // A batch counts when it differs from the last batch counted; blank batches neither
        // count nor interrupt a run.
        const QString batch = c[SPPC].trimmed();
        if (!batch.isEmpty() && batch != lastBatch) {
            ++m_jsZr;
            lastBatch = batch;
        }
        addCell(m_jsCb, c[CBJE]);
        addCell(m_jsMl, c[Margin]);
    }
}

void LineGridModel::JSRowHJ()
{
    computeTotals();
    emit TotalsChanged();
}

void LineGridModel::JsAllRowJe()
{
    // Every line is recomputed, including lines that will not be stored, before summing.
    for (LineCells &c : m_lines)
        LinePricing::JsRowAmounts(c);
    if (!m_lines.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_lines.size()) - 1, m_cols - 1));
    // The header stores these totals; they are the sums of the lines that will be stored.
    computeTotals();
    emit TotalsChanged();
}

// ---- Cells and the current cell -----------------------------------------------------------

QString LineGridModel::cell(int row, int col) const
{
    // Column 0 and rows outside 1 to the line count read as empty.
    if (row < 1 || row > m_lines.size() || col < 0 || col > Last)
        return QString();
    return m_lines.at(row - 1)[col];
}

void LineGridModel::setCell(int row, int col, const QString &text)
{
    if (row < 1 || row > m_lines.size() || col < 1 || col > Last)
        return;
    QString &target = m_lines[row - 1][col];
    // Unchanged text emits nothing. A column at or past m_cols is stored but not signalled, since
    // columnCount does not report it.
    if (target == text)
        return;
    target = text;
    if (col < m_cols) {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }
}

void LineGridModel::lineChanged(int row)
{
    if (row >= 1 && row <= m_lines.size())
        emit dataChanged(index(row - 1, 0), index(row - 1, m_cols - 1));
}

void LineGridModel::setCurrentQuietly(int row, int col)
{
    // The text on entry becomes m_cellOld, the baseline that changedSinceEnter and the code lookup
    // compare against; any pending editor overflow is dropped.
    m_row = row;
    m_col = col;
    m_cellOld = cell(row, col);
    m_editorOverflow = false;
    emit currentCellChanged(row, col);
}

void LineGridModel::moveTo(int row, int col)
{
    // Staying on the same cell skips the leave reaction.
    if (row == m_row && col == m_col)
        return;
    leaveReaction();
    setCurrentQuietly(row, col);
}

bool LineGridModel::changedSinceEnter(int col) const
{
    const QString now = cell(m_row, col);
    if (now == m_cellOld)
        return false;
    // Showing the same price again in money form (85 as 85.00) is no change.
    if (m_cellOld.trimmed().isEmpty())
        return true;
    // Otherwise both texts are compared as money values, so 85 and 85.00 match but 85 and 85.5 do
    // not.
    return LinePricing::moneyCell(now) != LinePricing::moneyCell(m_cellOld);
}

void LineGridModel::leaveReaction()
{
    // Only line rows react, and only in edit mode with the reaction enabled.
    if (m_row < 1 || m_row >= Rows() || !m_gridedit || !m_leaveOn)
        return;
    m_leaveOn = false;
    const int col = m_col;
    bool outOfRange = m_editorOverflow;
    m_editorOverflow = false;
    // A discount amount past the money range is reset to 0.00 and reported when the cell is left.
    if (col == ZRJE) {
        try {
            ValCur(cell(m_row, col));
        } catch (const CurrencyOverflow &) {
            outOfRange = true;
            setCell(m_row, col, QStringLiteral("0.00"));
        }
    }
    // After an overflow, the cell keeps the value already set and skips the shown-on-leaving form.
    if (!outOfRange && (col == SL || col == JS || col == ZRJE)) {
        const QString text = cell(m_row, col);
        if (const QString shown = shownOnLeaving(col, text); shown != text)
            setCell(m_row, col, shown);
    }
    LineCells &c = m_lines[m_row - 1];
    switch (col) {
    case SPBH: {
        // An unchanged code is not looked up again, so what was typed on the line stays.
        const QString text = cell(m_row, SPBH);
        // A changed code that finds no goods clears the whole line and refreshes totals; a blank
        // code does too, since findGoods returns nothing for it.
        if (text != m_cellOld && !SpFind(text)) {
            ClearRow();
            JsRowJe();
        }
        break;
    }
    case SL:
        JsRowJe();
        break;
    case DJ:
    case SAV:
    case HSDJ:
    case ZK:
    case List:
        // A price field drives the other price cells through LinePricing only when its value
        // changed; amounts are recomputed either way.
        if (changedSinceEnter(col)) {
            switch (col) {
            case DJ:
                LinePricing::JsFromDj(c);
                break;
            case SAV:
                LinePricing::JsFromSav(c);
                break;
            case HSDJ:
                LinePricing::JsFromHsdj(c);
                break;
            case ZK:
                LinePricing::JsFromZk(c, pricingSettings());
                break;
            default:
                LinePricing::JsFromYj(c, pricingSettings());
                break;
            }
            lineChanged(m_row);
        }
        JsRowJe();
        break;
    case SPPC:
        JSRowHJ();
        break;
    case BZFS:
    case HWMC:
        // Snaps a list cell to the item at the combo index, or to " " when the index is past the
        // list; item 0 is the blank.
        setCell(m_row, col, comboItems(col).value(comboIndex(col), QStringLiteral(" ")));
        break;
    default:
        break;
    }
    m_leaveOn = true;
    if (outOfRange)
        emit valueOutOfRange();
}

// ---- Cell editor ----------------------------------------------------------------------------

QString LineGridModel::editorTextFor(int col) const
{
    if (col < 1 || col > Last)
        return QString();
    const QString text = cell(m_row, col);
    if (GridColumns::editsAsPlainNumber(col))
        return LinePricing::moneyCell(text).toString();
    return text;
}

void LineGridModel::editorChanged(const QString &text)
{
    if (m_row < 1 || m_row >= Rows())
        return;
    // Outside DJ through JSHJ, the typed text is stored as it is.
    if (!GridColumns::cellTakesMoneyForm(m_col)) {
        setCell(m_row, m_col, text);
        return;
    }
    try {
        // Each change is stored in four-decimal money form.
        setCell(m_row, m_col, FmtMoney4(QVariant::fromValue(ValCur(text))));
        m_editorOverflow = false;
    } catch (const CurrencyOverflow &) {
        // Reported once, when the cell is left; a locked amount cell keeps what it shows.
        if (!GridColumns::isLocked(m_col)) {
            setCell(m_row, m_col, QStringLiteral("0.00"));
            m_editorOverflow = true;
        }
    }
}

void LineGridModel::editorGotFocus()
{
    if (!m_gridedit)
        return;
    // For DJ through List and for BZFS, the baseline is taken again when the editor gains focus.
    if ((m_col >= DJ && m_col <= List) || m_col == BZFS)
        m_cellOld = cell(m_row, m_col);
}

LineGridModel::EnterResult LineGridModel::EnterNext()
{
    if (m_row < 1 || m_row >= Rows())
        return EnterResult::Moved;
    const int c = m_col;
    // Enter on a goods code must find goods. A code that is not found, or that merges into an
    // earlier line in scanning mode, returns CodeRejected and the cursor stays.
    if (m_gridedit && c == SPBH) {
        if (!SpFindEnter(cell(m_row, SPBH)))
            return EnterResult::CodeRejected;
        // The line now holds this code's goods; leaving the cell need not look it up again.
        m_cellOld = cell(m_row, SPBH);
    }
    int row = m_row;
    int col;
    // On the last grid column, Enter wraps to column 1 of the next line, adding a line when on the
    // last one.
    if (m_cols == c + 1) {
        if (row == Rows() - 1)
            appendLine();
        ++row;
        col = 1;
    } else {
        col = NextEntrCol(c + 1, &row);
    }
    moveTo(row, col);
    return EnterResult::Moved;
}

int LineGridModel::NextEntrCol(int n, int *row)
{
    // Scans layout rows from n for the next one marked ENTR and returns its LM column. If none is
    // found, it moves to column 1 of the next line and appends a line when needed.
    for (int k = n; k >= 1 && k <= m_layout.size(); ++k)
        if (m_layout.at(k - 1).ENTR)
            return m_layout.at(k - 1).LM;
    if (*row == Rows() - 1)
        appendLine();
    ++*row;
    return 1;
}

void LineGridModel::appendLine()
{
    const int r = int(m_lines.size());
    // Appends an empty line with insert signals; the current cell does not move.
    beginInsertRows(QModelIndex(), r, r);
    m_lines.append(LineCells{});
    endInsertRows();
}

void LineGridModel::moveUp()
{
    if (m_row > 1)
        moveTo(m_row - 1, m_col);
}

void LineGridModel::moveDown()
{
    if (m_row < Rows() - 1)
        moveTo(m_row + 1, m_col);
}

void LineGridModel::PrevCol()
{
    int target = 1;
    // Moves to the nearest column on the left with a non-zero width; if there is none, it lands on
    // column 1.
    for (int k = m_col - 1; k >= 1; --k) {
        if (columnWidth(k) != 0) {
            target = k;
            break;
        }
    }
    moveTo(m_row, target);
}

void LineGridModel::NextCol()
{
    int target = 1;
    // Moves to the nearest visible column on the right; past the last one, it wraps to column 1 on
    // the same row.
    for (int k = m_col + 1; k < m_cols; ++k) {
        if (columnWidth(k) != 0) {
            target = k;
            break;
        }
    }
    moveTo(m_row, target);
}

void LineGridModel::DelRow()
{
    // The leave reaction is held off while the row goes away, then restored to its earlier value.
    const bool keep = m_leaveOn;
    m_leaveOn = false;
    // When Rows() is 2 or less, the grid is reset through GridBank instead, which also re-reads
    // defaults and clears m_khbh. After removing the bottom line, the cursor moves up to the new
    // bottom line.
    if (Rows() > 2 && m_row >= 1) {
        const int r = m_row;
        beginRemoveRows(QModelIndex(), r - 1, r - 1);
        m_lines.remove(r - 1);
        endRemoveRows();
        setCurrentQuietly(r > Rows() - 1 ? Rows() - 1 : r, m_col);
    } else {
        GridBank();
    }
    m_leaveOn = keep;
    JSRowHJ();
}

void LineGridModel::ClearRow()
{
    if (m_row < 1 || m_row >= Rows())
        return;
    m_lines[m_row - 1] = LineCells{};
    lineChanged(m_row);
}

void LineGridModel::SpListPick(const CataloguePick &pick)
{
    m_leaveOn = false;
    // Each pick fills the current line when its code cell is empty; otherwise a new line is added
    // at the end and made current. The location is written even if the code is not found.
    if (pick.Bo_OK && m_row >= 1) {
        for (const CatalogueLine &chosen : pick.lines) {
            // An empty current line takes the goods itself; otherwise a line is added.
            if (!cell(m_row, SPBH).isEmpty()) {
                appendLine();
                setCurrentQuietly(Rows() - 1, m_col);
            }
            if (SpFindEnter(chosen.code))
                m_cellOld = cell(m_row, m_col);
            setCell(m_row, HWMC, chosen.location);
        }
    }
    m_leaveOn = true;
}

QStringList LineGridModel::comboItems(int col) const
{
    // Item 0 is always a single space, so list entry k of m_packings or m_locations is combo index
    // k + 1.
    QStringList items{QStringLiteral(" ")};
    items << (col == BZFS ? m_packings : m_locations);
    return items;
}

int LineGridModel::comboSync(int col)
{
    // Text that is not in the list selects item 0, the blank.
    int k = int(comboItems(col).indexOf(cell(m_row, col)));
    if (k < 0)
        k = 0;
    setComboIndex(col, k);
    return k;
}

void LineGridModel::setComboIndex(int col, int index)
{
    if (col == BZFS)
        m_combo3 = index;
    else
        m_combo1 = index;
}

// ---- Goods entry ------------------------------------------------------------------------------

std::optional<GoodsRecord> LineGridModel::findGoods(const QString &text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    // Goods are cached by trimmed code only when found, so an unknown code is queried again each
    // time.
    const auto it = m_goods.constFind(code);
    if (it != m_goods.constEnd())
        return *it;
    auto goods = LineGridRepository(gridDb()).goodsByCode(code);
    if (goods)
        m_goods.insert(code, *goods);
    return goods;
}

bool LineGridModel::fillFromGoods(const GoodsRecord &goods)
{
    LineCells &c = m_lines[m_row - 1];
    LinePricing::SpFillRow(c, goods, m_defaults, pricingSettings());
    bool remembered = false;
    // With Bo_DYJG set and a customer code present, a price remembered for this customer and goods
    // replaces the filled prices. The return value tells callers to recompute the amounts.
    if (m_app.Bo_DYJG && !m_khbh.trimmed().isEmpty()) {
        if (const auto k = LineGridRepository(gridDb()).priceMemory(m_khbh, goods.PartNumber)) {
            LinePricing::KhbjPrice(c, *k, m_defaults.pricesIncludeTax);
            remembered = true;
        }
    }
    lineChanged(m_row);
    return remembered;
}

bool LineGridModel::SpFind(const QString &text)
{
    if (m_row < 1 || m_row >= Rows())
        return false;
    const auto goods = findGoods(text);
    if (!goods)
        return false;
    // A remembered price changes the prices, so the amounts follow at once.
    if (fillFromGoods(*goods))
        JsRowJe();
    return true;
}

bool LineGridModel::SpFindEnter(const QString &text)
{
    if (m_row < 1 || m_row >= Rows())
        return false;
    const auto goods = findGoods(text);
    if (!goods)
        return false;
    // In scanning mode, amounts are recomputed after every fill, whether or not a price was
    // remembered.
    if (m_app.Bo_JGBJ) {
        // Scanning: a code already on an earlier line counts there.
        if (SpMergeRow(text))
            return false;
        fillFromGoods(*goods);
        JsRowJe();
        return true;
    }
    if (fillFromGoods(*goods))
        JsRowJe();
    return true;
}

bool LineGridModel::SpMergeRow(const QString &typed)
{
    // Finds the first line whose code equals the text exactly, untrimmed, and adds 1 to its
    // quantity. If that is the current line it returns false so the caller fills it; any other
    // line is repriced and true is returned.
    for (int r = 1; r < Rows(); ++r) {
        if (cell(r, SPBH) != typed)
            continue;
        setCell(r, SL, LinePricing::plainNumber(ValNumber(cell(r, SL)) + 1));
        if (r == m_row)
            return false;
        JsRowJeAt(r);
        return true;
    }
    return false;
}

void LineGridModel::JsRowJe()
{
    JsRowJeAt(m_row);
}

void LineGridModel::JsRowJeAt(int row)
{
    // Totals are recomputed even when row is out of range.
    if (row >= 1 && row < Rows()) {
        LinePricing::JsRowJe(m_lines[row - 1]);
        lineChanged(row);
    }
    JSRowHJ();
}

// ---- Model ------------------------------------------------------------------------------------

int LineGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int LineGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant LineGridModel::data(const QModelIndex &index, int role) const
{
    // Only display text and alignment are served; columns past Last return nothing.
    if (!index.isValid() || index.row() >= m_lines.size() || index.column() > Last)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_lines.at(index.row())[index.column()];
    if (role == Qt::TextAlignmentRole)
        return GridColumns::isNumeric(index.column()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

QVariant LineGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return headerTitle(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

} // namespace jxc
