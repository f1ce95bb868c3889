#pragma once
// What the start-up windows share: the designed font (Tahoma, or the closest
// sans serif installed) and the pictures under "images/principal".

#include <QFont>
#include <QPixmap>
#include <QString>

class QWidget;

QFont fuenteTahoma(int puntos, bool negrita = false);

// carpetaPrograma() + "images/principal/" + archivo; a null picture when the
// file is missing (the window then shows its plain background).
QPixmap imagenPrincipal(const QString& archivo);

// Paints `widget`'s background white.
void fondoBlanco(QWidget* widget);
