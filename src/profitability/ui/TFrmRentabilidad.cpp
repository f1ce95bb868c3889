#include "profitability/ui/TFrmRentabilidad.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "profitability/ui/GraficaVolatilidad.h"
#include "services/Colores.h"
#include "services/Guardia.h"
#include "services/Mensajes.h"
#include "services/Programa.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/GraficaLineas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/PanelPlegable.h"
#include "services/ui/Pantalla.h"

using catalogos::Eleccion;
using namespace rentabilidad;

namespace {

// Kept in the order of the three tables; MostrarTablas walks it and reads each kind's rows from
// d.tablas at size_t(e).
constexpr Eleccion kElecciones[] = {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos};

// The emblems of a kind's parties, by party number (index 0 has none).
ListaImagenes emblemas(Eleccion e) {
    ListaImagenes lista;
    // An empty image at index 0 puts the n-th party of the catalogue, counting from 1, at index n,
    // so a party number can be used directly as an index.
    lista.agregar(QPixmap());
    for (const QString& p : catalogos::partidos(e))
        lista.agregar(QPixmap(rutaPrograma(QStringLiteral("images\\emblemas\\") + p + QStringLiteral(".png"))), p);
    return lista;
}

// Bold red label, used for the section number and the three volatility percentages.
QLabel* rotuloRojo(QWidget* padre, const char* nombre, const QString& texto) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(QLatin1String(nombre));
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    etiqueta->setStyleSheet(QStringLiteral("color: #D00000;"));
    return etiqueta;
}

}  // namespace

// ILG and ILD are built before construir runs, which matters because construirTabla hands their
// addresses to the emblem delegates; Diputados' emblems also serve the councils table.
TFrmRentabilidad::TFrmRentabilidad(QWidget* padre)
    : TPantalla(padre), ILG(emblemas(Eleccion::Gobernador)), ILD(emblemas(Eleccion::Diputados)) {
    setObjectName(QStringLiteral("FrmRentabilidad"));
    setWindowTitle(QStringLiteral("Polivista - Rentabilidad Partidista"));
    pantalla::fondoBlanco(this);
    resize(1120, 800);
    construir();
}

// A stack window: it lives only for the modal exec and is destroyed on return.
void TFrmRentabilidad::mostrar(QWidget* llamador, const QString& seccion, const QString& distrito) {
    TFrmRentabilidad ventana(llamador);
    ventana.setSeccion(seccion);
    ventana.setDistrito(distrito);
    // The window opens over the section's figures: when they cannot be read
    // the error box is all the user sees, not an empty window after it.
    bool cargada = false;
    protegido([&] {
        ventana.cargar();
        cargada = true;
    });
    // Only a load that finished reaches exec; cargar has already set cargada_, so FormShow does
    // not query a second time.
    if (cargada) ventana.exec();
}

QRadioButton* TFrmRentabilidad::radio(const char* nombre, const QString& texto) {
    auto* r = new QRadioButton(texto, this);
    r->setObjectName(QLatin1String(nombre));
    return r;
}

void TFrmRentabilidad::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    auto* opciones = new QGroupBox(QStringLiteral("Opciones de la Consulta"), this);
    opciones->setObjectName(QStringLiteral("NxHeaderPanel1"));
    auto* fila = new QHBoxLayout(opciones);
    auto* rotulo = new QLabel(QStringLiteral("Sección:"), opciones);
    LSeccion = rotuloRojo(opciones, "LSeccion", QString());
    QFont grande = LSeccion->font();
    // The section number is drawn at 1.6 times the default size, so a 9-point font becomes 14.4
    // points.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    LSeccion->setFont(grande);
    rotulo->setBuddy(LSeccion);
    LSeccion->setAccessibleName(QStringLiteral("Sección"));
    fila->addWidget(rotulo);
    fila->addWidget(LSeccion);
    fila->addStretch();
    tfXPButton3 = pantalla::boton(opciones, "tfXPButton3", pantalla::Accion::Regresar, this);
    fila->addWidget(tfXPButton3);
    capa->addWidget(opciones);

    // The five panels, one under the other, collapsed until the user opens them.
    auto* desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("Paneles"));
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto* columna = new QWidget(desplazable);
    auto* pila = new QVBoxLayout(columna);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(4);
    // The order of these entries fixes the indexes of Paneles used below: 0 volatility, 1 votes, 2
    // turnout, 3 roll, 4 year tables.
    const struct {
        const char* nombre;
        const char* titulo;
        int altura;
    } paneles[] = {
        {"PVolatilidad", "VOLATILIDAD", 420},
        {"PVotacion", "HISTÓRICO DE VOTACIÓN", 380},
        {"PParticipacion", "HISTÓRICO DE ABSTENCIÓN - PARTICIPACIÓN", 320},
        {"PListaNominal", "HISTÓRICO DE LISTA NOMINAL", 320},
        {"PRentabilidad", "RENTABILIDAD PARTIDARIA EN LA SECCIÓN ELECTORAL", 330},
    };
    // Paneles has five slots, one per entry above; both must change together.
    for (size_t i = 0; i < Paneles.size(); ++i) {
        Paneles[i] = new PanelPlegable(QLatin1String(paneles[i].nombre), QString::fromUtf8(paneles[i].titulo),
                                       paneles[i].altura, columna);
        Paneles[i]->setExpandido(false);
        pila->addWidget(Paneles[i]);
    }
    pila->addStretch();
    desplazable->setWidget(columna);
    capa->addWidget(desplazable, 1);

    // Runs after the loop because it fills Paneles[0]'s content widget, which exists only once the
    // panel is built.
    construirVolatilidad(Paneles[0]);

    // Vote history: the kind of the charts.
    {
        auto* caja = new QVBoxLayout(Paneles[1]->contenido());
        auto* tipos = new QHBoxLayout;
        FlatRadioButton1 = radio("FlatRadioButton1", QStringLiteral("Gobernador"));
        FlatRadioButton2 = radio("FlatRadioButton2", QStringLiteral("Diputados"));
        FlatRadioButton3 = radio("FlatRadioButton3", QStringLiteral("Ayuntamientos"));
        auto* grupo = new QButtonGroup(this);
        for (QRadioButton* r : {FlatRadioButton1, FlatRadioButton2, FlatRadioButton3}) {
            grupo->addButton(r);
            tipos->addWidget(r);
        }
        tipos->addStretch();
        // Gobernador is checked in both groups at the start, so the first load shows the governor
        // charts.
        FlatRadioButton1->setChecked(true);
        Gvotacion = new GraficaLineas(QStringLiteral("Gvotacion"), QStringLiteral("Votación de cada partido"),
                                      Paneles[1]->contenido());
        // The series are added once, in the order of seriesVotacion; the points added later name
        // their series by this index.
        for (int s = 0; s < seriesVotacion().size(); ++s)
            Gvotacion->agregarSerie(seriesVotacion().at(s), colorSerieVotacion(s), false);
        caja->addLayout(tipos);
        caja->addWidget(Gvotacion, 1);
    }
    {
        auto* caja = new QVBoxLayout(Paneles[2]->contenido());
        GPartAbs = new GraficaLineas(QStringLiteral("GPartAbs"), QStringLiteral("Participación y abstención (%)"),
                                     Paneles[2]->contenido());
        GPartAbs->agregarSerie(QStringLiteral("Participación"), QColor(0, 128, 0));
        GPartAbs->agregarSerie(QStringLiteral("Abstención"), Qt::black);
        caja->addWidget(GPartAbs);
    }
    {
        auto* caja = new QVBoxLayout(Paneles[3]->contenido());
        GLista = new GraficaLineas(QStringLiteral("GLista"), QStringLiteral("Lista nominal"), Paneles[3]->contenido());
        GLista->agregarSerie(QStringLiteral("Lista Nominal"), QColor(128, 0, 0));
        caja->addWidget(GLista);
    }
    {
        auto* caja = new QVBoxLayout(Paneles[4]->contenido());
        auto* anos = new QHBoxLayout;
        FCBAno = pantalla::selector(Paneles[4]->contenido(), anos, "Label1", QStringLiteral("Año"), "FCBAno",
                                    QStringLiteral("Año de las tablas de rentabilidad"), anosSeccion(), 90);
        anos->addStretch();
        // Presets the year to kAnoInicial; a year missing from the list gives index -1, which
        // leaves the combo with no selection.
        FCBAno->setCurrentIndex(int(anosSeccion().indexOf(QString::number(kAnoInicial))));
        auto* tablas = new QHBoxLayout;
        // The tables are parented to Paneles[4]'s content widget, so they must be built after the
        // panels.
        NGASFP = construirTabla(Eleccion::Gobernador, "NGASFP");
        NGASFP2 = construirTabla(Eleccion::Diputados, "NGASFP2");
        NGASFP3 = construirTabla(Eleccion::Ayuntamientos, "NGASFP3");
        for (QTableWidget* t : {NGASFP, NGASFP2, NGASFP3}) tablas->addWidget(t);
        caja->addLayout(anos);
        caja->addLayout(tablas, 1);
    }

    // Connected only after the year is preset, so the preset does not start a query while the
    // window is being built.
    connect(FCBAno, &QComboBox::currentIndexChanged, this,
            [this](int indice) { protegido([&] { FCBAnoChange(indice); }); });
    conectar(FlatRadioButton1, &QRadioButton::clicked, this, &TFrmRentabilidad::FlatRadioButton1Click);
    conectar(FlatRadioButton2, &QRadioButton::clicked, this, &TFrmRentabilidad::FlatRadioButton2Click);
    conectar(FlatRadioButton3, &QRadioButton::clicked, this, &TFrmRentabilidad::FlatRadioButton3Click);
    conectar(FlatRadioButton4, &QRadioButton::clicked, this, &TFrmRentabilidad::FlatRadioButton4Click);
    conectar(FlatRadioButton5, &QRadioButton::clicked, this, &TFrmRentabilidad::FlatRadioButton5Click);
    conectar(FlatRadioButton6, &QRadioButton::clicked, this, &TFrmRentabilidad::FlatRadioButton6Click);
    // Tab order follows the panels from top to bottom: volatility kinds, then history kinds, then
    // the year and the tables.
    pantalla::ordenTabulacion({tfXPButton3, FlatRadioButton4, FlatRadioButton5, FlatRadioButton6, FlatRadioButton1,
                               FlatRadioButton2, FlatRadioButton3, FCBAno, NGASFP, NGASFP2, NGASFP3});
}

void TFrmRentabilidad::construirVolatilidad(PanelPlegable* panel) {
    QWidget* contenido = panel->contenido();
    auto* caja = new QHBoxLayout(contenido);
    auto* tipos = new QGridLayout;
    FlatRadioButton4 = radio("FlatRadioButton4", QStringLiteral("Gobernador"));
    FlatRadioButton5 = radio("FlatRadioButton5", QStringLiteral("Diputados"));
    FlatRadioButton6 = radio("FlatRadioButton6", QStringLiteral("Ayuntamientos"));
    LVolG = rotuloRojo(contenido, "LVolG", QStringLiteral("00.00%"));
    LVolD = rotuloRojo(contenido, "LVolD", QStringLiteral("00.00%"));
    LVolA = rotuloRojo(contenido, "LVolA", QStringLiteral("00.00%"));
    auto* grupo = new QButtonGroup(this);
    QRadioButton* const botones[] = {FlatRadioButton4, FlatRadioButton5, FlatRadioButton6};
    QLabel* const valores[] = {LVolG, LVolD, LVolA};
    // Row i pairs a kind's button with its percentage label, in the order Gobernador, Diputados,
    // Ayuntamientos.
    for (int i = 0; i < 3; ++i) {
        grupo->addButton(botones[i]);
        tipos->addWidget(botones[i], i, 0);
        tipos->addWidget(valores[i], i, 1);
        valores[i]->setAccessibleName(QStringLiteral("Volatilidad ") + botones[i]->text());
    }
    // The stretch in row 3 keeps the three rows together at the top of the panel.
    tipos->setRowStretch(3, 1);
    FlatRadioButton4->setChecked(true);
    Gvol = new GraficaVolatilidad(contenido);
    caja->addLayout(tipos);
    caja->addWidget(Gvol, 1);
}

QTableWidget* TFrmRentabilidad::construirTabla(Eleccion eleccion, const char* nombre) {
    const QString tipo = tipoSeccion(eleccion).tabla;
    // Starts with no rows and five columns: emblem, votes, share, contribution and score;
    // MostrarTablas sets the rows.
    auto* t = new QTableWidget(0, 5, Paneles[4]->contenido());
    t->setObjectName(QLatin1String(nombre));
    t->setAccessibleName(QStringLiteral("Rentabilidad ") + tipo);
    rejilla::configurarVista(t, 28, 26);
    menu_rejilla::adjuntar(t);
    t->setHorizontalHeaderLabels(
        {tipo, QStringLiteral("V.R."), QStringLiteral("%"), QStringLiteral("Aporta"), QStringLiteral("Rent.")});
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Only the emblem column has a fixed width of 116 pixels; the other four share the remaining
    // width.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    t->setColumnWidth(0, 116);
    // The delegate draws the emblem whose index is the party number stored in each cell's
    // RolNumeroImagen; Gobernador uses ILG, and the other two kinds share ILD.
    t->setItemDelegateForColumn(0, new rejilla::DelegadoImagen(eleccion == Eleccion::Gobernador ? &ILG : &ILD, t));
    const QColor color = colorEleccion(eleccion);
    // The header takes the kind's colour, and its border uses darker(130), the same hue with its
    // brightness divided by 1.3.
    t->setStyleSheet(QStringLiteral("QHeaderView::section { background: %1; color: white; font-weight: bold;"
                                    " border: 1px solid %2; }")
                         .arg(color.name(), color.darker(130).name()));
    return t;
}

// --- handlers ---

void TFrmRentabilidad::FormShow() {
    // The whole height of the screen, from its top.
    if (const QScreen* s = screen()) {
        // availableGeometry leaves out the taskbar and similar bars; the window keeps its x
        // position and width.
        const QRect area = s->availableGeometry();
        move(x(), area.top());
        resize(width(), area.height());
    }
    // A window opened through mostrar is already loaded; any other way of showing it loads here,
    // once.
    if (!cargada_) cargar();
}

void TFrmRentabilidad::cargar() {
    // Set before anything can fail, so a failed load is not retried on the next show.
    cargada_ = true;
    Seccion = normalizarSeccion(Seccion);
    // A blank district becomes "0", which stands for no district.
    if (Distrito.trimmed().isEmpty()) Distrito = QStringLiteral("0");
    // Every load starts from kAnoInicial, the year also preset in the combo.
    Ano = QString::number(kAnoInicial);
    LSeccion->setText(Seccion);
    const bool conSeccion = !Seccion.isEmpty();
    // With no section, every control that starts a query is disabled; the handlers check for an
    // empty section as well.
    for (QWidget* w : std::initializer_list<QWidget*>{FCBAno, FlatRadioButton1, FlatRadioButton2, FlatRadioButton3,
                                                      FlatRadioButton4, FlatRadioButton5, FlatRadioButton6})
        w->setEnabled(conSeccion);
    if (!conSeccion) {
        LSeccion->setText(QStringLiteral("(ninguna)"));
        mensajes().advertencia(QStringLiteral(
            "No hay una sección electoral elegida. Elija una sección de la lista y vuelva a abrir su rentabilidad."));
        return;
    }
    ConsultarSeccion(Seccion, Recarga::Todo);
}

void TFrmRentabilidad::FormClose() {
    if (!Datos()) return;
    Datos()->Qrentabilidad->Close();
    Datos()->Qrentabilidad2->Close();
}

// An index of -1 comes from a cleared combo; the year is taken from the combo's text, not from the
// index.
void TFrmRentabilidad::FCBAnoChange(int indice) {
    if (indice < 0 || Seccion.isEmpty()) return;
    Ano = FCBAno->currentText();
    ConsultarSeccion(Seccion, Recarga::Todo);
}

void TFrmRentabilidad::FlatRadioButton1Click() { ElegirEnHistorico(FlatRadioButton1); }
void TFrmRentabilidad::FlatRadioButton2Click() { ElegirEnHistorico(FlatRadioButton2); }
void TFrmRentabilidad::FlatRadioButton3Click() { ElegirEnHistorico(FlatRadioButton3); }
// The volatility group only checks its partner; a partner not checked yet
// reloads the charts as its own click does.
void TFrmRentabilidad::FlatRadioButton4Click() {
    if (!FlatRadioButton1->isChecked()) ElegirEnHistorico(FlatRadioButton1);
}
void TFrmRentabilidad::FlatRadioButton5Click() {
    if (!FlatRadioButton2->isChecked()) ElegirEnHistorico(FlatRadioButton2);
}
void TFrmRentabilidad::FlatRadioButton6Click() {
    if (!FlatRadioButton3->isChecked()) ElegirEnHistorico(FlatRadioButton3);
}

// --- private operations ---

void TFrmRentabilidad::ElegirEnHistorico(QRadioButton* historico) {
    QRadioButton* const historicos[] = {FlatRadioButton1, FlatRadioButton2, FlatRadioButton3};
    QRadioButton* const volatilidad[] = {FlatRadioButton4, FlatRadioButton5, FlatRadioButton6};
    historico->setChecked(true);
    if (Seccion.isEmpty()) return;
    // Only the charts of the new kind are read; the year tables do not depend on the kind.
    ConsultarSeccion(Seccion, Recarga::Eleccion);
    for (int i = 0; i < 3; ++i)
        if (historicos[i] == historico && !volatilidad[i]->isChecked()) volatilidad[i]->setChecked(true);
}

// When neither of the first two history buttons is checked, the kind is Ayuntamientos.
Eleccion TFrmRentabilidad::EleccionElegida() const {
    if (FlatRadioButton1->isChecked()) return Eleccion::Gobernador;
    return FlatRadioButton2->isChecked() ? Eleccion::Diputados : Eleccion::Ayuntamientos;
}

void TFrmRentabilidad::ConsultarSeccion(const QString& seccion, Recarga modo) {
    consultar([&] {
        const Eleccion e = EleccionElegida();
        ConsultaSeccion consulta(*Datos()->Qrentabilidad);
        DatosSeccion d;
        consulta.graficas(e, seccion, Distrito, d);
        // A year that is not a number turns into 0 here.
        if (modo == Recarga::Todo) consulta.tablas(seccion, Ano.toInt(), d);
        MostrarGraficas(d, e);
        if (modo == Recarga::Todo) MostrarTablas(d);
        // Records the title and parameters of the current result (section and year) for this
        // window.
        contexto_salida::fijar(this, {QStringLiteral("Rentabilidad de la Sección"),
                                      {{QStringLiteral("Sección"), seccion}, {QStringLiteral("Año"), Ano}}});
    });
}

// No chart or table of another kind or year stays beside those that failed.
void TFrmRentabilidad::vaciarResultado() {
    for (GraficaLineas* g : {GPartAbs, Gvotacion, GLista}) g->Clear();
    Gvol->Clear();
    for (QLabel* l : {LVolG, LVolD, LVolA}) l->clear();
    for (QTableWidget* t : {NGASFP, NGASFP2, NGASFP3}) t->setRowCount(0);
}

// The x labels are the election years of kind e; each point names its series and label.
void TFrmRentabilidad::MostrarGraficas(const DatosSeccion& d, Eleccion e) {
    QStringList anos;
    for (int a : catalogos::anos(e)) anos << QString::number(a);
    GPartAbs->setEtiquetas(anos);
    for (const Punto& p : d.participacion) GPartAbs->AddPoint(p.serie, p.valor, p.etiqueta);
    Gvotacion->setEtiquetas(anos);
    for (const Punto& p : d.votacion) Gvotacion->AddPoint(p.serie, p.valor, p.etiqueta);
    // The series at kSerieNA is shown only when the section's data has it.
    Gvotacion->setSerieVisible(kSerieNA, d.conNA);
    // The volatility chart is cleared first, so no point from the previous kind remains; its first
    // series takes the title of the previous election.
    Gvol->Clear();
    Gvol->setTituloSerie(0, d.tituloAnterior);
    for (const Punto& p : d.volatilidad) Gvol->AddPoint(p.serie, p.valor, p.etiqueta, p.color);
}

// Fills the roll chart, whose x labels are the councils' years, its only series being series 0.
void TFrmRentabilidad::MostrarTablas(const DatosSeccion& d) {
    QStringList anos;
    for (int a : catalogos::anos(Eleccion::Ayuntamientos)) anos << QString::number(a);
    GLista->setEtiquetas(anos);
    for (const Punto& p : d.listaNominal) GLista->AddPoint(0, p.valor, p.etiqueta);
    QLabel* const volatilidades[] = {LVolG, LVolD, LVolA};
    // value(i) gives an empty text when fewer than three percentages came back.
    for (int i = 0; i < 3; ++i) volatilidades[i]->setText(d.volatilidadTextos.value(i));

    // The governor table is still filled when it is hidden.
    NGASFP->setVisible(d.conGobernador);
    for (Eleccion e : kElecciones) {
        QTableWidget* t = e == Eleccion::Gobernador ? NGASFP : e == Eleccion::Diputados ? NGASFP2 : NGASFP3;
        const auto& filas = d.tablas[size_t(e)];
        // clearContents frees the old items; the table owns the new ones set below.
        t->clearContents();
        t->setRowCount(int(filas.size()));
        for (int r = 0; r < filas.size(); ++r) {
            const FilaTabla& f = filas.at(r);
            auto* emblema = new QTableWidgetItem;
            // The party number feeds the emblem delegate, and the party's name serves as the
            // tooltip and the accessible text.
            emblema->setData(rejilla::RolNumeroImagen, f.partido);
            emblema->setData(Qt::AccessibleTextRole, catalogos::partido(e, f.partido));
            emblema->setToolTip(catalogos::partido(e, f.partido));
            t->setItem(r, 0, emblema);
            // The four texts in the order of the header: votes, share, contribution, score.
            const QString textos[] = {f.votos, f.porcentaje, f.aporta, f.rentabilidad};
            for (int c = 0; c < 4; ++c) {
                auto* celda = new QTableWidgetItem(textos[c]);
                celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                t->setItem(r, c + 1, celda);
            }
        }
    }
}
