#pragma once
// An option button and a check box that take a click anywhere on their row, not only on the
// indicator and the caption: the rows are laid out wider than their captions.

#include <QCheckBox>
#include <QRadioButton>

class OpzioneRiga : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& punto) const override { return rect().contains(punto); }
};

class CasellaRiga : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& punto) const override { return rect().contains(punto); }
};
