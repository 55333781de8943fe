#pragma once

#include "editing/Abbreviations.h"
#include "platform/AppContext.h"

#include <QDialog>

#include <functional>

struct WindowPlacement;
class GridTableModel;
class QTableView;
struct Options;

// "Abbreviations": the list of codes and their texts, abbrev.grd. Created for one use and
// shown modally; the list is saved and the placement remembered when the window is destroyed.
class TfrmAbbreviation : public QDialog
{
    Q_OBJECT
public:
    // Asks for a code and text, both filled with the current values; false on Cancel.
    using PairEditor = std::function<bool(QString &code, QString &text)>;

    TfrmAbbreviation(const AppContext &context, const Options &options, QWidget *parent = nullptr);
    ~TfrmAbbreviation() override;

    // The callers' whole use: create, show modally, destroy.
    static void showAbbreviations(const AppContext &context, const Options &options,
                                  QWidget *parent = nullptr);

    // Replaces the "Edit Abbreviation" dialog (tests).
    void setPairEditor(PairEditor editor) { m_editor = std::move(editor); }

    Abbreviations &abbreviations() { return m_abbreviations; }
    QTableView *grid() const { return m_grid; }
    // Table rows: 1 is the first pair.
    int currentRow() const;
    void setCurrentRow(int row);

    void btAddClick();
    void btEditClick();
    void btDelClick();
    void btCloneClick();

private:
    void buildLayout();
    static const WindowPlacement &placement();
    void restorePlacement();
    void savePlacement();
    void saveTable();
    void refreshGrid(int currentRow);
    QString currentCode() const;
    bool editPair(QString &code, QString &text);

    AppContext m_context;
    const Options &m_options;
    Abbreviations m_abbreviations;
    PairEditor m_editor;
    // The file that could not be read is copied aside before it is written over.

    GridTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
};
