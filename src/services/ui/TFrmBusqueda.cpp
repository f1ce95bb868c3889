/*
 * Searches colonies and localities by name within the municipality chosen in the combo box. Buscar
 * or Enter in the edit box trims the text, clears the result box and runs two listings, colonies
 * first and then localities, each on the shared query Qcolonias. Each listing opens the query,
 * turns every row into a text block, closes the query and appends the blocks. When neither listing
 * finds a row, the result box shows the no-results text and focus goes back to the edit box.
 */
#include "services/ui/TFrmBusqueda.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "services/BusquedaColonias.h"
#include "services/Guardia.h"
#include "services/ui/Edicion.h"
#include "services/ui/Pantalla.h"

namespace {

// Throws ErrorBaseDatos when there is no data module; otherwise hands back the shared colonies
// query.
TQuery& consultaColonias() {
    if (!Datos()) throw ErrorBaseDatos(QStringLiteral("No hay módulo de datos."));
    return *Datos()->Qcolonias;
}

}  // namespace

TFrmBusqueda::TFrmBusqueda(QWidget* padre) : TPantalla(padre) {
    setObjectName(QStringLiteral("TFrmBusqueda"));
    setEscapeCierra(true);  // opened by a screen as its dialog
    setWindowTitle(QStringLiteral("Búsqueda de Colonias y Localidades"));
    resize(820, 560);

    FlatComboBox1 = new QComboBox(this);
    FlatComboBox1->setObjectName(QStringLiteral("FlatComboBox1"));
    FlatComboBox1->addItems(busqueda::municipios());
    FlatComboBox1->setCurrentIndex(0);
    FlatComboBox1->setAccessibleName(QStringLiteral("Municipio"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The validator is given Edit1 as its parent, so it is owned by the edit box.
    Edit1->setValidator(new Mayusculas(Edit1));
    Edit1->setPlaceholderText(QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DE LA COLONIA O LOCALIDAD"));
    Edit1->setAccessibleName(QStringLiteral("Nombre de la colonia o localidad"));
    // Mouse tracking makes move events arrive with no button held, and the event filter turns them
    // into a select-all.
    Edit1->setMouseTracking(true);
    Edit1->installEventFilter(this);

    // Not default buttons: Enter in the edit box searches once, through Edit1KeyPress.
    tfXPButton3 = pantalla::botonTexto(this, "tfXPButton3", QStringLiteral("Buscar..."));
    tfXPButton5 = pantalla::botonTexto(this, "tfXPButton5", QStringLiteral("Regresar"));

    Colonias = new QPlainTextEdit(this);
    Colonias->setObjectName(QStringLiteral("Colonias"));
    Colonias->setReadOnly(true);
    Colonias->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Colonias->setLineWrapMode(QPlainTextEdit::NoWrap);
    Colonias->setAccessibleName(QStringLiteral("Colonias y localidades encontradas"));

    auto* parametros = new QHBoxLayout;
    parametros->addWidget(FlatComboBox1, 2);
    parametros->addWidget(Edit1, 3);
    parametros->addWidget(tfXPButton3);
    parametros->addWidget(tfXPButton5);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(parametros);
    principal->addWidget(Colonias, 1);
    pantalla::ordenTabulacion({FlatComboBox1, Edit1, tfXPButton3, tfXPButton5, Colonias});

    conectar(tfXPButton3, &QPushButton::clicked, this, &TFrmBusqueda::tfXPButton3Click);
    // Regresar closes the dialog.
    pantalla::cerrarAlPulsar(tfXPButton5, this);
    // Edit1KeyPress: Enter searches as the button does.
    conectar(Edit1, &QLineEdit::returnPressed, this, &TFrmBusqueda::tfXPButton3Click);
}

void TFrmBusqueda::FormShow() {
    // The last search is selected, so typing replaces it.
    Edit1->selectAll();
    Edit1->setFocus();
}

void TFrmBusqueda::FormClose() {
    // Only the shared query is closed, and only while the data module exists.
    if (Datos()) Datos()->Qcolonias->Close();
}

bool TFrmBusqueda::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Edit1 && evento->type() == QEvent::MouseMove) Edit1MouseMove();
    // Events are only watched, never consumed: the edit box still gets every one.
    return QDialog::eventFilter(objeto, evento);
}

void TFrmBusqueda::Edit1MouseMove() { Edit1->selectAll(); }

void TFrmBusqueda::tfXPButton3Click() {
    CursorEspera espera;
    const QString texto = Edit1->text().trimmed();
    // The trimmed text is written back, so the box shows what was searched.
    Edit1->setText(texto);
    Colonias->clear();
    bool encontrado = listar(busqueda::Lugar::Colonias, texto);
    // The listing comes before `||` so localities are listed even when colonies already gave a
    // match.
    encontrado = listar(busqueda::Lugar::Localidades, texto) || encontrado;
    if (encontrado) {
        Colonias->setFocus();
        // Focus moves to the results with the cursor at the first line, so the list is read from
        // its top.
        Colonias->moveCursor(QTextCursor::Start);
    } else {
        Colonias->appendPlainText(busqueda::sinResultados());
        Edit1->selectAll();
        Edit1->setFocus();
    }
}

bool TFrmBusqueda::listar(busqueda::Lugar cual, const QString& texto) {
    TQuery& q = consultaColonias();
    // The statement depends on the kind of place and the municipality's index in the combo box;
    // its only parameter is the LIKE pattern built from the text.
    q.abrir(busqueda::sentencia(cual, FlatComboBox1->currentIndex()), {busqueda::patronLike(texto)});
    // Whether there were rows is taken before the walk, and is the value returned.
    const bool hayFilas = !q.IsEmpty();
    QStringList lineas;
    for (q.First(); !q.Eof(); q.Next())
        lineas << busqueda::bloque(cual, q.FieldByName(QStringLiteral("seccion")).AsString(),
                                   q.FieldByName(QStringLiteral("Nombre")).AsString(),
                                   q.FieldByName(QStringLiteral("municipio")).AsString(),
                                   q.FieldByName(QStringLiteral("distrito")).AsString());
    q.Close();
    // One append per kind of place, so colonies and then localities follow one another in the box.
    if (!lineas.isEmpty()) Colonias->appendPlainText(lineas.join(QLatin1Char('\n')));
    return hayFilas;
}
