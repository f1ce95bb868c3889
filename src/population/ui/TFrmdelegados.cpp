/*
 * Builds and runs the officials screen. It has a municipality selector with its run button, a
 * search box that switches between officials and localities, and one read-only text pane for the
 * results. The municipality listing and the search both open QConsultas inside consultar. Each row
 * becomes a text block through the delegados helpers, the query is closed, and the blocks are
 * written to Funcionarios, one per line. The radio buttons change only the labels, hint and
 * placeholder of the search box. The kind of search is read again from RadioButton2 each time a
 * search runs.
 */
#include "population/ui/TFrmdelegados.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "services/BusquedaColonias.h"
#include "services/Guardia.h"
#include "services/ui/Edicion.h"
#include "services/ui/Pantalla.h"

TFrmdelegados::TFrmdelegados(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("Frmdelegados"),
                              QStringLiteral("Polivista 2010 - 2012 - Delegados y Subdelegados"));
    construir();
    // The button and Enter in the box both run the same search.
    conectar(tfXPButton3, &QPushButton::clicked, this, &TFrmdelegados::tfXPButton3Click);
    conectar(Edit1, &QLineEdit::returnPressed, this, &TFrmdelegados::tfXPButton3Click);  // Edit1KeyPress
    // toggled is also emitted with false by the button losing its check, so acting only on true
    // relabels once per switch instead of twice.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool si) {
        if (si) protegido([this] { RadioButton1Click(); });
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool si) {
        if (si) protegido([this] { RadioButton2Click(); });
    });
}

void TFrmdelegados::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto* opciones = new QHBoxLayout;
    // Entry 0 of this list counts as no municipality. tfXPButton1Click refuses an index of 0 or
    // less and otherwise passes the index itself to the statement.
    CBMunicipios = pantalla::selector(this, opciones, nullptr, QStringLiteral("&Municipio"), "CBMunicipios",
                                      QStringLiteral("Municipio cuyos funcionarios se listan"), delegados::municipios(), 220);
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmdelegados::tfXPButton1Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    opciones->addWidget(tfXPButton1);
    opciones->addStretch();
    opciones->addWidget(tfXPButton5);
    capa->addLayout(opciones);

    auto* buscar = new QGroupBox(QStringLiteral("Buscar en:"), this);
    auto* rejilla = new QGridLayout(buscar);
    RadioButton1 = new QRadioButton(QStringLiteral("Funcionarios"), buscar);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Localidades"), buscar);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The button is checked before the toggled handlers are connected, so no relabel runs here;
    // construir calls ponerRotulos itself further down.
    RadioButton1->setChecked(true);
    Label1 = new QLabel(buscar);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(buscar);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(buscar);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new Mayusculas(Edit1));
    Edit1->setMouseTracking(true);
    // The filter lets eventFilter see mouse moves over the box; mouse tracking makes moves with no
    // button pressed reach it too.
    Edit1->installEventFilter(this);
    Label1->setBuddy(Edit1);
    tfXPButton3 = pantalla::botonTexto(buscar, "tfXPButton3", QStringLiteral("Buscar..."),
                                       QStringLiteral("Busca en todo el estado"));
    rejilla->addWidget(RadioButton1, 0, 0);
    rejilla->addWidget(RadioButton2, 1, 0);
    rejilla->addWidget(Label1, 0, 1);
    rejilla->addWidget(Edit1, 1, 1);
    rejilla->addWidget(Label2, 2, 1);
    // The search button spans all three rows of the third column, and only the middle column with
    // the box takes extra width.
    rejilla->addWidget(tfXPButton3, 0, 2, 3, 1);
    rejilla->setColumnStretch(1, 1);
    capa->addWidget(buscar);

    Funcionarios = new QPlainTextEdit(this);
    Funcionarios->setObjectName(QStringLiteral("Funcionarios"));
    Funcionarios->setReadOnly(true);
    Funcionarios->setLineWrapMode(QPlainTextEdit::NoWrap);
    Funcionarios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Funcionarios->setAccessibleName(QStringLiteral("Funcionarios encontrados"));
    capa->addWidget(Funcionarios, 1);
    // This sets the first labels and placeholder for the officials search, matching RadioButton1
    // checked above.
    ponerRotulos(delegados::Busqueda::Funcionarios);

    pantalla::ordenTabulacion(
        {CBMunicipios, tfXPButton1, tfXPButton5, RadioButton1, RadioButton2, Edit1, tfXPButton3, Funcionarios});
}

void TFrmdelegados::FormClose() {
    if (Datos()) Datos()->QConsultas->Close();
}

bool TFrmdelegados::eventFilter(QObject* objeto, QEvent* evento) {
    // Each mouse move over the box selects its whole text, so typing replaces it. The event is not
    // consumed here and still goes on to the base filter.
    if (objeto == Edit1 && evento->type() == QEvent::MouseMove) Edit1MouseMove();
    return TPantalla::eventFilter(objeto, evento);
}

void TFrmdelegados::Edit1MouseMove() { Edit1->selectAll(); }

delegados::Busqueda TFrmdelegados::busquedaElegida() const {
    // Anything but Localidades checked counts as an officials search.
    return RadioButton2->isChecked() ? delegados::Busqueda::Localidades : delegados::Busqueda::Funcionarios;
}

void TFrmdelegados::ponerRotulos(delegados::Busqueda b) {
    const delegados::Rotulos r = delegados::rotulos(b);
    Label1->setText(r.etiqueta);
    Label2->setText(r.pista);
    // The prompt is a placeholder: a click and a typed name never search for it.
    Edit1->clear();
    Edit1->setPlaceholderText(r.inicial);
    Edit1->setAccessibleName(r.etiqueta);
    Edit1->selectAll();
    // Focus moves to the box after each switch, so the next keystrokes go into the search.
    Edit1->setFocus();
}

void TFrmdelegados::RadioButton1Click() { ponerRotulos(delegados::Busqueda::Funcionarios); }

void TFrmdelegados::RadioButton2Click() { ponerRotulos(delegados::Busqueda::Localidades); }

void TFrmdelegados::tfXPButton1Click() {
    const int municipio = CBMunicipios->currentIndex();
    if (municipio <= 0) {
        mensajes().informacion(delegados::sinMunicipio());
        return;
    }
    consultar([&] {
        // The municipality's index in the selector is the statement's only input.
        TQuery* q = &Datos()->QConsultas->abrir(delegados::sentenciaMunicipio(municipio));
        QStringList lineas;
        for (q->First(); !q->Eof(); q->Next())
            lineas << delegados::bloque(q->FieldByName(QStringLiteral("Nombre")).AsString(),
                                        q->FieldByName(QStringLiteral("Cargo")).AsString(),
                                        q->FieldByName(QStringLiteral("Tipo")).AsString(),
                                        q->FieldByName(QStringLiteral("Localidad")).AsString());
        // The query is closed before the text is set, so it is not left open between runs.
        q->Close();
        // An empty listing leaves the pane blank. The search, by contrast, shows a no-results
        // message.
        Funcionarios->setPlainText(lineas.join(QLatin1Char('\n')));
    });
    // The pane scrolls back to its first line, whatever position the previous listing had.
    Funcionarios->moveCursor(QTextCursor::Start);
}

// The officials of another municipality or search never stay under this one's name.
void TFrmdelegados::vaciarResultado() {
    if (Datos()) Datos()->QConsultas->Close();
    Funcionarios->clear();
}

void TFrmdelegados::tfXPButton3Click() {
    CursorEspera espera;
    // The trimmed text is written back, so the box shows exactly what was searched.
    const QString texto = Edit1->text().trimmed();
    Edit1->setText(texto);
    const delegados::Busqueda b = busquedaElegida();
    consultar([&] {
        // The typed text goes to the statement as a bound value through the LIKE pattern, not into
        // the statement's text. The chosen kind picks the statement.
        TQuery* q = &Datos()->QConsultas->abrir(delegados::sentenciaBusqueda(b), {busqueda::patronLike(texto)});
        QStringList lineas;
        for (q->First(); !q->Eof(); q->Next())
            lineas << delegados::bloqueBusqueda(q->FieldByName(QStringLiteral("Nombre")).AsString(),
                                                q->FieldByName(QStringLiteral("Cargo")).AsString(),
                                                q->FieldByName(QStringLiteral("Tipo")).AsString(),
                                                q->FieldByName(QStringLiteral("Localidad")).AsString(),
                                                q->FieldByName(QStringLiteral("mpio")).AsString());
        // IsEmpty is read while the query is still open, before Close. An empty result then shows
        // delegados::sinResultados for the chosen kind.
        const bool vacia = q->IsEmpty();
        q->Close();
        Funcionarios->setPlainText(vacia ? delegados::sinResultados(b) : lineas.join(QLatin1Char('\n')));
    });
    Funcionarios->moveCursor(QTextCursor::Start);
}
