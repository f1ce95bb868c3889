#pragma once
// The formats of a workbook's cells (services/LibroExcel.h is the workbook
// the screens use): how a text typed into a cell is stored, the settings
// that ranges lay over their cells packed into one key, and the workbook's
// one shared format per key. The ranges themselves (RangoExcel, and the
// addresses that give them) are in FormatosExcel.cpp.

#include <QString>
#include <QStringList>
#include <unordered_map>

#include "common/Errores.h"

struct lxw_workbook;
struct lxw_format;

// How a text written into a cell is stored: the spreadsheet program's rule.
struct ValorCelda {
    enum class Tipo { Vacio, Texto, Numero };
    enum class Formato { General, Miles, MilesDecimales, Porcentaje, PorcentajeDecimales };
    Tipo tipo = Tipo::Vacio;
    QString texto;
    double numero = 0;
    Formato formato = Formato::General;  // the number format the typing implies
};
// "1,234" -> 1234 (thousands format), "12.5" -> 12.5, "45.20%" -> 0.452
// (percentage format), "'0123" -> text "0123", "N.C." -> text, "" -> empty.
// Separators as the program writes numbers: "," thousands, "." decimals.
ValorCelda interpretarTexto(const QString& texto);

namespace formatos_excel {

// What a range changes in the cells it covers.
enum Cambio { Negrita, CentroH, CentroV, Fuente };

// A cell's settings packed as the key of its shared format: bold, centred
// across, centred down, number format (3 bits), font index + 1 (from bit 8).
// 0 is a cell with no format.
using Clave = quint32;
Clave clave(ValorCelda::Formato numero);
Clave aplicar(Clave clave, Cambio cambio, int valor);

// The formats of one workbook, made in the writer the first time a key is used.
class Formatos {
public:
    // The index of a font name, as `aplicar(clave, Fuente, indice)` takes it.
    int indiceFuente(const QString& nombre);
    // The format of `clave` in `libro` (null for 0, no format).
    lxw_format* formato(lxw_workbook* libro, Clave clave);

private:
    QStringList fuentes_;
    std::unordered_map<Clave, lxw_format*> formatos_;
    Clave ultimaClave_ = 0;
    lxw_format* ultimoFormato_ = nullptr;
};

// The error of a bad address, range or width.
ErrorAplicacion errorRango(const QString& detalle);

}  // namespace formatos_excel
