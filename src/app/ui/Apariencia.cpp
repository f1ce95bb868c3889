/*
 * Look helpers shared by the start-up windows: a font that falls back through several sans serif
 * families, pictures loaded from the program folder, and a white background.
 */
#include "app/ui/Apariencia.h"

#include <QPalette>
#include <QWidget>

#include "services/Programa.h"

QFont fuenteTahoma(int puntos, bool negrita) {
    QFont fuente;
    fuente.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                        QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")});
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPointSize(puntos);
    fuente.setBold(negrita);
    return fuente;
}

QPixmap imagenPrincipal(const QString& archivo) {
    return QPixmap(carpetaPrograma() + QStringLiteral("images/principal/") + archivo);
}

void fondoBlanco(QWidget* widget) {
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    widget->setPalette(paleta);
    // Without autofill, the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}
