/*
 * Builds the save dialogs: file format descriptions, file names cleaned of forbidden characters,
 * and the starting folder. A replaceable function runs the prepared dialog, so tests can answer
 * it. elegirArchivoGuardar prepares the dialog and calls the current function. If the chosen name
 * lacks one of the format's extensions, it adds the first one and asks on its own before replacing
 * an existing file.
 */
#include "services/ui/ElegirArchivo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "services/LibroExcel.h"
#include "services/Mensajes.h"

namespace formato_archivo {
FormatoArchivo csv() {
    return {QStringLiteral("Guardar como CSV"), QStringLiteral("Valores separados por comas (*.csv)"), {QStringLiteral("csv")}};
}
FormatoArchivo geojson() {
    return {QStringLiteral("Guardar como GeoJSON"), QStringLiteral("GeoJSON (*.geojson)"), {QStringLiteral("geojson"), QStringLiteral("json")}};
}
FormatoArchivo geopackage() {
    return {QStringLiteral("Guardar como GeoPackage"), QStringLiteral("GeoPackage (*.gpkg)"), {QStringLiteral("gpkg")}};
}
FormatoArchivo pdf() {
    return {QStringLiteral("Guardar como PDF"), QStringLiteral("Documento PDF (*.pdf)"), {QStringLiteral("pdf")}};
}
FormatoArchivo imagen() {
    return {QStringLiteral("Guardar la gráfica"),
            QStringLiteral("Imagen PNG (*.png);;Imagen JPEG (*.jpg *.jpeg);;Mapa de bits (*.bmp)"), {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp")}};
}
FormatoArchivo carpeta() {
    // No filter and no extensions, so elegirArchivoGuardar returns the chosen path without
    // changing it.
    return {QStringLiteral("Carpeta nueva para los datos abiertos"), QString(), {}};
}
}  // namespace formato_archivo

QString nombreArchivo(const QStringList& partes) {
    static const QRegularExpression prohibido(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QStringList limpias;
    for (QString parte : partes) {
        parte.replace(prohibido, QStringLiteral(" "));
        // Collapses the spaces that replacements leave: "Norte/Sur" becomes "Norte Sur", and a
        // part made only of "*" turns empty and is dropped.
        parte = parte.simplified();
        if (!parte.isEmpty()) limpias << parte;
    }
    QString nombre = limpias.join(QStringLiteral(" - "));
    while (nombre.startsWith(QLatin1Char('.'))) nombre.remove(0, 1);  // never a hidden file
    // Capped at 150 characters.
    return nombre.left(150);
}

QString carpetaDocumentosUsuario() {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents path is empty or is not a folder.
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

namespace {

ElectorArchivo& actual() {
    static ElectorArchivo elector = [](QFileDialog& dialogo) {
        // The default shows the dialog modally and gives its first selected file, or "" when
        // rejected.
        return dialogo.exec() == QDialog::Accepted ? dialogo.selectedFiles().value(0) : QString();
    };
    return elector;
}

}  // namespace

QString elegirArchivoGuardar(QWidget* padre, const FormatoArchivo& formato, const QString& nombre) {
    QFileDialog dialogo(padre, formato.titulo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    if (!formato.filtro.isEmpty()) dialogo.setNameFilter(formato.filtro);
    const QString extension = formato.extensiones.value(0);
    dialogo.setDefaultSuffix(extension);
    dialogo.setDirectory(carpetaDocumentosUsuario());
    const QString propuesto = nombre.isEmpty() ? QStringLiteral("Sufragia") : nombre;
    dialogo.selectFile(extension.isEmpty() ? propuesto : propuesto + QLatin1Char('.') + extension);
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    QString ruta = actual()(dialogo);
    // A path is kept as chosen when cancelled, for a folder, or when its suffix is one of the
    // format's, case ignored: "foto.JPG" under `imagen` is kept.
    if (ruta.isEmpty() || extension.isEmpty() ||
        formato.extensiones.contains(QFileInfo(ruta).suffix(), Qt::CaseInsensitive))
        return ruta;
    // The dialog asked about the name it was given; the completed one may be another file.
    ruta += QLatin1Char('.') + extension;
    if (QFileInfo::exists(ruta) &&
        !mensajes().confirmar(QStringLiteral("El archivo \"%1\" ya existe. ¿Desea reemplazarlo?")
                                  .arg(QDir::toNativeSeparators(ruta))))
        return QString();
    return ruta;
}

void instalarDialogoCarpetaLibros() {
    instalarElectorCarpeta([](const QString& pregunta) {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), pregunta, carpetaDocumentosUsuario());
    });
}

ElectorArchivo instalarElectorArchivo(ElectorArchivo elector) {
    // The previous function is returned so a test can put it back when it is done.
    ElectorArchivo anterior = actual();
    actual() = std::move(elector);
    return anterior;
}
