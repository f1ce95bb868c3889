#pragma once
// "Sufragia 2010 - Cartografía": the map documents of one section
// ("Mapas Disponibles"), the one chosen shown whole, and the colonies and
// localities the section comprises. Opened modally, through `mostrar`, by
// the screens that list sections (party profitability, sections won and lost).

#include "services/ui/TPantalla.h"

class QComboBox;
class QTextEdit;
class QToolButton;
class VisorCartografia;

class TFrmCartografia : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmCartografia(QWidget* padre = nullptr);

    // The cartography of `seccion` over the window `llamador`: its documents
    // read from `cartografia` (shared query `Qswin`), the window filled with
    // them and with `colonias` (the caller's line of the section's colonies),
    // shown modally, then the caller brought back to the front. When the
    // window cannot be prepared, the message "No puede crearse el
    // mapa,reinicie la aplicación..." and nothing else.
    static void mostrar(QWidget* llamador, const QString& seccion, const QString& colonias);

    // Filling, as `mostrar` does: the list and the colonies box cleared, each
    // document added in order, the colonies line added. On showing, the
    // first document is shown.
    void limpiar();
    void agregarMapa(const QString& archivo);
    void agregarColonias(const QString& linea);

    QComboBox* FCBArchivos;
    QTextEdit* RELOC;
    VisorCartografia* web;
    QComboBox* FCBDistritos;  // hidden, as in the form
    QToolButton* tfXPButton1;  // Imprimir: the document in the desktop's viewer, from where it prints
    QToolButton* tfXPButton2;  // Regresar

private:
    void construir();
    void FormShow() override;
    void FCBArchivosChange(int indice);
    void tfXPButton1Click();
    // Shows document `archivo`; a missing or unreadable one says so and
    // leaves the viewer empty (the window stays usable).
    void MostrarMapa(const QString& archivo);
};
