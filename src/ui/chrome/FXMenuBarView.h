#pragma once

#include <QHash>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

class FXMenuBar;
class FXMenuItem;
class QAction;
class QMainWindow;
class QMenu;

// One window's QMenuBar over the shared menu model: it follows the model's captions, states
// and structure, runs the enabling before a menu opens and hands choices back to the model.
class FXMenuBarView : public QObject {
    Q_OBJECT

public:
    FXMenuBarView(FXMenuBar* model, QMainWindow* window);
    ~FXMenuBarView() override;

    QMenuBar* Bar() const { return mBar; }
    QAction* Action(const QString& name) const;
    // An enabled entry of the window answers to the key.
    bool HasEnabledShortcut(const QKeySequence& key) const;

private:
    void Rebuild();
    void AddEntries(QMenu* menu, FXMenuItem* parent);
    QAction* AddEntry(QMenu* menu, FXMenuItem* item);
    void Follow(FXMenuItem* item);
    static void Apply(QAction* action, const FXMenuItem* item);

    FXMenuBar* mModel;
    QMainWindow* mWindow;
    QPointer<QMenuBar> mBar;
    QHash<FXMenuItem*, QAction*> mActions;
    QList<QMetaObject::Connection> mConnections;
};
