// Z_Groh: a benefactor group by number, with its title, a finder that opens the group tree and
// a caption. Besides the number it keeps the group's path ("1-5-12"), with which a host selects
// a whole subtree of groups.
#pragma once

#include "controls/code_part.h"

class Z_Groh : public FramedControl {
    Q_OBJECT
    Q_PROPERTY(QString z_Caption READ z_Caption WRITE setZ_Caption)
    Q_PROPERTY(qint32 z_ID READ z_ID WRITE setZ_ID)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString z_Code_GC READ z_Code_GC)
public:
    static const QString DefaultCaption;

    explicit Z_Groh(QWidget* parent = nullptr);

    ControlBox* TxT = nullptr;  // TxT(0): the group number
    QLineEdit* TxTHesab = nullptr;
    QToolButton* CmdFindB = nullptr;  // CmdFindB(0)
    QLabel* Label1 = nullptr;

    // Empties the number, the title and the path.
    Q_INVOKABLE void Clear();

    QString z_Caption() const;
    void setZ_Caption(const QString& caption);
    // The number as a whole number (0 when empty); set, it is shown and looked up.
    qint32 z_ID() const;
    void setZ_ID(qint32 group);
    QString Text() const;
    void setText(const QString& title);
    QString z_Code_GC() const { return m_path; }

Q_SIGNALS:
    void Selected();

protected:
    QList<Setting> settings() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event, bool inNumberBox);
    // Shows the title and keeps the path of the group typed; 0 empties all three.
    void lookUp();
    void runFinder();
    void fitTitle();

    QString m_path;
};
