#pragma once
// Windows of the program. Every window is a Form: a top-level widget whose
// controls are public members, reachable from other windows by name
// (Forms::get<Form1>()->Label17). A window is loaded on first access or Show,
// runs Form_Load once per load, and is destroyed by Unload; the next access
// loads it anew.
//
//   class Form8 : public Form {
//       Q_OBJECT
//   public:
//       Form8();  // places the controls, connects Command1 to Command1_Click …
//       TextBox* Text1 = new TextBox(this);
//       ComboBox* Combo1 = new ComboBox(this);
//       CommandButton* Command1 = new CommandButton(this, "OK");
//       void Command1_Click();
//   protected:
//       void Form_Load() override;  // the opening test may call Unload()
//   };
//
//   if (Form8* dialog = Forms::show<Form8>())  // nullptr: it refused to open
//       dialog->Text1->setText(name);

#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <typeindex>
#include <vector>

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Shows the window without blocking; loads it first when needed. A window
    // already shown comes to the front and keeps its state. Returns false when
    // the window is not shown: its Form_Load unloaded it (a refused opening),
    // or it has been unloaded.
    bool Show();
    // Runs Form_QueryUnload; unless it cancels, runs Form_Unload, hides the window
    // and destroys it (deferred, so a handler of the window may unload it).
    // Returns false when the unload was cancelled. An unloaded window returns true.
    // A window that has the keyboard gives it back, as it closes, to the window it
    // was shown from (a line dialog to its document) when that one is still open.
    bool Unload();
    bool isLoaded() const { return m_loaded; }

    // How the window's frame behaves. Tool windows have no minimise or maximise
    // box and no task-bar entry; fixed ones cannot be resized.
    enum class Border { Sizable, Fixed, SizableTool, FixedTool };
    void setBorderStyle(Border border);

    // Window placement and size in twips (the client area, below a menu bar).
    void setTwipsGeometry(int left, int top, int width, int height);
    // Size only: the window system places the window.
    void setTwipsSize(int width, int height);
    void setBackColor(const QColor& color);
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // The window's menu bar, created on first use. Create it before placing
    // controls: controls placed on the form are shifted below it.
    QMenuBar* menuBar();
    // A menu item named mnuXXX (objectName) with its caption ("&" marks the access key).
    QAction* menuItem(QMenu* menu, const QString& name, const QString& caption);
    QMenu* subMenu(QMenuBar* bar, const QString& name, const QString& caption);
    QMenu* subMenu(QMenu* menu, const QString& name, const QString& caption);
    // Height in pixels taken by the menu bar above the client area (0 without one).
    int clientTop() const;

signals:
    // The mouse moved over the window's background (also without a button pressed).
    void MouseMove(QPoint at);

protected:
    // Events of the window, overridden by each window as needed.
    virtual void Form_Load() {}
    // Set cancel to keep the window open (the user closing it or Unload).
    virtual void Form_QueryUnload(bool& cancel) { Q_UNUSED(cancel); }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class Forms;
    void load();

    void applySize(int widthPx, int heightPx);

    Border m_border = Border::Sizable;
    bool m_loaded = false;
    bool m_unloading = false;
    QMenuBar* m_menuBar = nullptr;
    QPointer<QWidget> m_shownFrom; // the window that had the keyboard when this one was shown
};

// The registry of loaded windows.
class Forms {
public:
    // The window of type T, loaded (constructed and Form_Load run) on first access;
    // nullptr when its Form_Load unloaded it again (a refused opening).
    template <class T>
    static T* get()
    {
        if (Form* form = findType(typeid(T)))
            return static_cast<T*>(form);
        T* form = new T();
        form->load();
        return form->isLoaded() ? form : nullptr;
    }
    // Loads and shows the window of type T; nullptr when it refused to open.
    template <class T>
    static T* show()
    {
        T* form = get<T>();
        return form && form->Show() ? form : nullptr;
    }
    // The window of type T when it is loaded, else nullptr; never loads.
    template <class T>
    static T* find()
    {
        return static_cast<T*>(findType(typeid(T)));
    }
    // Unloads every loaded window: first those given, in that order, then the
    // others in the order they were loaded. Stops at the first window that
    // cancels and returns false.
    static bool unloadAll(const std::vector<Form*>& first = {});
    // Loaded windows in the order they were loaded.
    static std::vector<Form*> loaded();
    // Destroys every loaded window at once, without its unload events: nothing
    // of one run (a test) survives into the next.
    static void discardAll();

private:
    friend class Form;
    static Form* findType(std::type_index type);
    static void remove(Form* form);
};
