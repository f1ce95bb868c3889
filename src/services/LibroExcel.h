#pragma once
// The workbook of every "Exportar Consulta" button. A screen builds it the
// way a spreadsheet program is driven: a new workbook with one sheet, more
// sheets added, sheets named, cells written one by one by row and column,
// and ranges formatted (column widths, centring, merge, bold, font name).
// Rows go to the file in order, as they are finished: a sheet keeps only its
// open row (the last row written to) in memory, so a workbook of any size
// costs little memory and no second copy of its cells. A sheet's rows are
// therefore written top to bottom: writing to a row before the open one, or
// formatting or merging a range that starts above it, is an error. A range
// laid over the open row and the rows below it formats every cell of them
// when they are written (also cells left empty), whatever the order of
// writing and formatting within that span; column widths can be set at any
// time. Sheets can be added and named until the first row of any sheet is
// finished. The file is written at the end, as a new .xlsx file that the
// desktop's spreadsheet program then opens.
//
//   ProgresoBarra barra(FPBar);
//   LibroExcel libro(&barra);                 // one sheet, "Hoja1"
//   libro.agregarHojas(2);                    // 3 sheets
//   libro.hoja(1).setNombre(QStringLiteral("1997"));
//   HojaExcel& h = libro.hoja(1);
//   h.escribir(1, 1, QStringLiteral("Fuerza Política"));
//   h.escribir(2, 3, QStringLiteral("'0123"));       // text "0123"
//   h.escribir(2, 4, QStringLiteral("1,234"));       // number 1234
//   h.rango(QStringLiteral("C1:C1"), QStringLiteral("D1:H1")).anchoColumna(10);
//   h.rango(QStringLiteral("A1:H1")).centrarHorizontal().negrita();
//   h.rango(1, 1, ultimaFila, 8).fuente(QStringLiteral("Calibri"));  // before row 2
//   libro.avance(fila, total);
//   libro.exportar(QStringLiteral("Resultados"));    // writes, opens
//
// Sheets are addressed by position, 1-based, as the spreadsheet program
// numbers them: `agregarHoja` puts the new sheet BEFORE the active one and
// makes it active, so after two additions to a new workbook sheet 1 is the
// newest and sheet 3 the original "Hoja1". Naming sheets 1, 2, 3 "1997",
// "2003", "2009" after that gives the tabs in that order, left to right.
//
// Errors (a bad address or sheet name, a file that cannot be written) are
// `ErrorAplicacion`/`ErrorArchivo` with a clear text; the progress bar is
// hidden when the workbook ends, also after an error.
//
// The writer is libxlsxwriter, through its documented interface. Its parts:
//   LibroExcel.cpp    the workbook and its sheets, the file and where it goes;
//   FormatosExcel.*   how a typed text is stored, ranges and cell formats;
//   FilasExcel.cpp    the cells of the open row and the streaming of rows.

#include <QByteArray>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "services/FormatosExcel.h"
#include "services/Progreso.h"

struct lxw_workbook;
struct lxw_worksheet;
class HojaExcel;
class LibroExcel;

// A rectangle of one sheet, for formatting. Every call returns the range, so
// calls chain.
class RangoExcel {
public:
    RangoExcel& anchoColumna(double caracteres);  // every column of the range
    RangoExcel& centrarHorizontal();
    RangoExcel& centrarVertical();
    RangoExcel& combinar();                        // merged; the top-left value stays
    RangoExcel& negrita(bool si = true);
    RangoExcel& fuente(const QString& nombre);     // font name ("Calibri")

    int filaInicial() const { return fila1_; }
    int columnaInicial() const { return col1_; }
    int filaFinal() const { return fila2_; }
    int columnaFinal() const { return col2_; }

private:
    friend class HojaExcel;
    RangoExcel(HojaExcel* hoja, int fila1, int col1, int fila2, int col2)
        : hoja_(hoja), fila1_(fila1), col1_(col1), fila2_(fila2), col2_(col2) {}
    RangoExcel& formatear(formatos_excel::Cambio cambio, int valor);

    HojaExcel* hoja_;
    int fila1_, col1_, fila2_, col2_;
};

class HojaExcel {
public:
    const QString& nombre() const { return nombre_; }
    // The tab caption: 1 to 31 characters, none of []:*?/\, no apostrophe at
    // either end, unique in the workbook (letter case aside).
    void setNombre(const QString& nombre);

    // The cell at row `fila`, column `columna` (1-based) := `valor`, stored as
    // `interpretarTexto` says. A number is written as text by the caller.
    void escribir(int fila, int columna, const QString& valor);
    // A value read from the database: a number is stored as that number
    // (general format), NULL leaves the cell empty, anything else is written
    // as its text by the rule above. The same cell as writing the value's
    // plain text, without printing and reading the number back.
    void escribirValor(int fila, int columna, const QVariant& valor);
    // A text stored as it is, never read as a number (as "'" + texto).
    void escribirTexto(int fila, int columna, const QString& texto);

    // "A1:H1", "B3" or "$A$1:$C$9"; two addresses give the rectangle spanning both.
    RangoExcel rango(const QString& direccion);
    RangoExcel rango(const QString& desde, const QString& hasta);
    RangoExcel rango(int fila1, int columna1, int fila2, int columna2);

private:
    friend class LibroExcel;
    friend class RangoExcel;
    struct Celda {
        ValorCelda::Tipo tipo = ValorCelda::Tipo::Vacio;
        ValorCelda::Formato formato = ValorCelda::Formato::General;
        bool escrita = false;
        double numero = 0;
        QByteArray texto;  // UTF-8, as the file stores it
    };
    struct Rectangulo {
        int fila1, col1, fila2, col2;
        bool cruza(const Rectangulo& otro) const;
        bool tiene(int fila, int columna) const {
            return fila >= fila1 && fila <= fila2 && columna >= col1 && columna <= col2;
        }
    };
    // A format change laid over a rectangle; applied in the order given.
    struct Capa {
        Rectangulo rectangulo;
        formatos_excel::Cambio cambio;
        int valor;
    };
    HojaExcel(LibroExcel* libro, const QString& nombre) : libro_(libro), nombre_(nombre) {}
    void exigirFilaPendiente(int fila, const char* que) const;
    void agregarCapa(const Rectangulo& r, formatos_excel::Cambio cambio, int valor);
    void combinar(const Rectangulo& r);
    // Writes every finished row before `fila` and opens it.
    void abrirFila(int fila);
    // Writes the open row and every formatted or merged row below it.
    void terminar();
    // The first row from `desde` on that a range formats or merges; 0 when none.
    int siguienteFilaCubierta(int desde) const;
    void volcarFila(int fila);
    Celda& celdaNueva(int fila, int columna);
    static void validarCelda(int fila, int columna);

    LibroExcel* libro_;
    QString nombre_;
    lxw_worksheet* hoja_ = nullptr;  // in the file, once the workbook started writing
    int filaAbierta_ = 0;            // rows before it are in the file
    std::vector<Celda> fila_;        // the open row, by column
    std::vector<Capa> capas_;        // those that reach the open row or below
    std::vector<Rectangulo> combinados_;  // merged ranges, none overlapping
    std::map<int, double> anchos_;   // column -> width in characters
    std::vector<const Capa*> capasFila_;  // scratch of volcarFila, kept between rows
    std::vector<const Rectangulo*> combinadosFila_;
};

class LibroExcel {
public:
    // A new workbook with one sheet, "Hoja1", active. The bar (if any) is
    // shown at 0 until the workbook is exported or dropped.
    explicit LibroExcel(Progreso* progreso = nullptr);
    ~LibroExcel();
    LibroExcel(const LibroExcel&) = delete;
    LibroExcel& operator=(const LibroExcel&) = delete;

    int numeroHojas() const { return static_cast<int>(hojas_.size()); }
    // Adds one sheet before the active one; the new sheet becomes active.
    HojaExcel& agregarHoja();
    void agregarHojas(int cuantas);
    // Sheet at position `numero`, 1-based, left to right.
    HojaExcel& hoja(int numero);
    int hojaActiva() const { return activa_ + 1; }

    // Moves the bar to Trunc(hechos / total x 100).
    void avance(qint64 hechos, qint64 total) { avance_(hechos, total); }

    // Hides the bar, writes the workbook to a new file in `carpeta` named
    // after `nombreBase` and the time (never replacing an existing file) and
    // returns its full path. Throws ErrorArchivo when it cannot be written.
    // A workbook is saved once.
    QString guardarEn(const QString& carpeta, const QString& nombreBase);
    // guardarEn(carpetaLibros()) and opens the file with the desktop's
    // spreadsheet program; a file that nothing can open is told in a
    // warning box with its path. Returns the path. When the documents folder
    // cannot be written the user is asked for a folder (nothing is written
    // and an empty path returned when they cancel).
    QString exportar(const QString& nombreBase);

private:
    friend class HojaExcel;
    friend class RangoExcel;
    // Creates the file's workbook and its sheets, in order, when the first row is finished.
    void iniciar();
    void exigirNoIniciado(const QString& que) const;
    void fallo(int error);
    // Writes the open rows and closes the file, in the working folder; returns its path.
    // Errors name `destino`, the file the user will see.
    QString escribirArchivo(const QString& destino);

    Avance avance_;
    std::vector<std::unique_ptr<HojaExcel>> hojas_;  // by position
    int activa_ = 0;
    int hojasCreadas_ = 0;
    formatos_excel::Formatos formatos_;
    std::unique_ptr<QTemporaryDir> carpetaTrabajo_;  // where the file is written before it gets its place
    lxw_workbook* libro_ = nullptr;
    QByteArray carpetaPartes_;  // where the writer keeps its temporary files
    bool guardado_ = false;
    int error_ = 0;  // the first error of the writer; reported when the file is saved
};

// Where exports go: the user's documents folder (created when missing);
// empty when it cannot be written.
QString carpetaLibros();

// Asks the user for the folder of a workbook, telling why (`pregunta`);
// returns it, or an empty text when they cancel. The windows install a
// folder dialog; tests install their answer.
using ElectorCarpeta = std::function<QString(const QString& pregunta)>;
ElectorCarpeta instalarElectorCarpeta(ElectorCarpeta elector);
