#pragma once
// What every screen window builds the same way: the maximised white window,
// its standard picture buttons (built and connected in one call), its
// labelled selectors and its keyboard order. The window itself, with its
// progress bar, is services/ui/TPantalla.h.

#include <QStringList>
#include <QToolButton>
#include <initializer_list>

#include "services/Guardia.h"

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace pantalla {

// White maximised window with the system's title bar only, sized to the
// screen as well, for desktops whose window manager does not maximise.
void prepararVentana(QDialog* ventana, const QString& nombre, const QString& titulo);
// The window's background white, as every screen of the system.
void fondoBlanco(QWidget* ventana);

// The roles that picture buttons play across the screens. Each has one
// caption, icon and hint wherever it appears.
enum class Accion {
    Ejecutar,           // "Ejecutar Consulta": runs the query
    Imprimir,           // writes and opens the page
    Exportar,           // "Exportar Consulta": builds the workbook
    Regresar,           // closes the window
    Colonias,           // "Colonias/Localidades": opens the search window
    Grafica,            // "Gráfica" of the query
    GraficaResultados,  // "Gráfica de Resultados" of the section analysed
    Mapa,               // opens the map window
    Cartografia,        // "Cartografía": opens the cartography window of the section
};

// The flat picture button of `accion` (icon above its caption; the caption
// is also its accessible name), named `nombre`, in `padre`.
QToolButton* boton(QWidget* padre, const char* nombre, Accion accion);

// A button picture drawn from SVG text at the buttons' sizes (32 and 64 px),
// for the roles whose style picture exists at 16 px only.
QIcon iconoDibujado(const QByteArray& svg);
QIcon iconoMapa();
QIcon iconoCapas();

// The same, its click running `manejador` of `ventana` guarded
// (services/Guardia.h).
template <typename Ventana>
QToolButton* boton(QWidget* padre, const char* nombre, Accion accion, Ventana* ventana,
                   void (Ventana::*manejador)()) {
    QToolButton* b = boton(padre, nombre, accion);
    conectar(b, &QToolButton::clicked, ventana, manejador);
    return b;
}

// The same, its click closing `ventana`: "Regresar" needs no handler.
QToolButton* boton(QWidget* padre, const char* nombre, Accion accion, QWidget* ventana);

// The text buttons of the small windows (search, charts): hand cursor, hint
// `pista`, and never the default button (Enter belongs to the edit boxes).
QPushButton* botonTexto(QWidget* padre, const char* nombre, const QString& texto, const QString& pista = QString());
// A click on `boton` closes `ventana`.
void cerrarAlPulsar(QAbstractButton* boton, QWidget* ventana);

// A labelled drop-down list: the caption `etiqueta` (design name
// `nombreEtiqueta`, none when null) with the list as its buddy, and the list
// `nombre` holding `elementos` (the first selected), hint `pista`, at least
// `ancho` wide. Screen readers announce the caption.
struct Selector {
    QLabel* etiqueta;
    QComboBox* lista;
};
Selector selector(QWidget* padre, const char* nombreEtiqueta, const QString& etiqueta, const char* nombre,
                  const QString& pista, const QStringList& elementos, int ancho);

// Where a selector's caption goes in a row: beside its list, or over it in a column of its own.
enum class Rotulo { AlLado, Encima };
// The same selector added to the row `fila`; returns its list.
QComboBox* selector(QWidget* padre, QBoxLayout* fila, const char* nombreEtiqueta, const QString& etiqueta,
                    const char* nombre, const QString& pista, const QStringList& elementos, int ancho,
                    Rotulo rotulo = Rotulo::AlLado);

// The election selector of the screens: `Label1` "Elección" over or beside
// `FCBEleccion`, with "GOBERNADOR", "DIPUTADOS" and "AYUNTAMIENTOS".
QComboBox* selectorEleccion(QWidget* padre, QBoxLayout* fila, int ancho, Rotulo rotulo = Rotulo::AlLado);

// Keyboard focus moves through `controles` in the order given.
void ordenTabulacion(std::initializer_list<QWidget*> controles);

}  // namespace pantalla
