#pragma once
// Small shapes the wizard's drawing and its magic share: stars, a crescent moon, the rainbow's
// colours, and angle arithmetic in degrees.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

struct PosaMago;

namespace TrattiMago {

double Rad(double gradi);
QPointF Ruota(QPointF v, double gradi);
QPainterPath PathStella(QPointF centro, double raggio, double rotazione = 0, int punte = 5);
// A star with a soft halo around it.
void Stellina(QPainter& p, QPointF c, double r, QColor colore, double rotazione = 0);
void Luna(QPainter& p, QPointF c, double r, QColor colore);
// The k-th colour of a seven-band rainbow (any k, negative too).
QColor Arcobaleno(int k);

// The magic of a pose, in the drawing's own units: bursts and spirals of stars, the wand's
// rainbow; `punta` is the wand's tip.
void DisegnaMagia(QPainter& p, const PosaMago& posa, QPointF punta);
// Confetti falling over the whole box, `fase` 0..1 (nothing below 0).
void DisegnaCoriandoli(QPainter& p, double fase);

} // namespace TrattiMago
