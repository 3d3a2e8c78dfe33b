#pragma once

#include "form_state.h"
#include "printing.h"

#include <QWidget>
#include <array>
#include <functional>
#include <utility>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;

namespace quorvex {

class HintLine;
class MessageAnnouncer;

// The one window, `Form1`. It owns the form state and shows every entry of it in its widget: user
// edits go into the record, and the record's changes come back into the widgets. Its layout is
// fixed, in pixels of 15 twips.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(ReportPrinter& printer, Beeper& beeper, QWidget* parent = nullptr);
    ~MainWindow() override;

    FormState& state() { return state_; }

    // The type every widget of the window uses. Given to the application before the window is
    // built, it spares loading the platform's default font first.
    static QFont regular_font();

private:
    void build();
    void bind();
    void install_hints();
    void set_tab_order();
    void show_change(const Change& change);
    void show_text(Field field, std::size_t appended);
    void show_flag(Flag flag);
    void print_report();
    void show_print_failure(const std::string& error);
    QWidget* field_widget(Field field) const;
    QLineEdit* ip1() const;

    FormState state_;
    ReportPrinter& printer_;
    Beeper& beeper_;
    HintLine* hint_line_ = nullptr;
    MessageAnnouncer* announcer_ = nullptr;
    bool showing_report_ = false; // a record change being shown in txtList is no user edit

    QFrame* frame1_ = nullptr;
    std::array<QLineEdit*, field_count> line_edits_{}; // all text fields but txtList and Label3
    QPlainTextEdit* txt_list_ = nullptr;
    QLabel* hint_label_ = nullptr;
    QSlider* slider_ = nullptr;
    std::array<QRadioButton*, 3> options_{};
    QProgressBar* progress_bar_ = nullptr;
    QPushButton* report_button_ = nullptr;
    QPushButton* print_button_ = nullptr;
    QPushButton* about_button_ = nullptr;
    QFrame* nothing_to_print_panel_ = nullptr;
    QPushButton* nothing_to_print_ok_ = nullptr;
    QFrame* about_panel_ = nullptr;
    QPushButton* about_ok_ = nullptr;
    QFrame* failure_panel_ = nullptr;
    QLabel* failure_message_ = nullptr;
    QPushButton* failure_ok_ = nullptr;
};

} // namespace quorvex
