/*
 * Shows a roll listing of any size in a list view whose model asks the listing only for the rows
 * in sight. ModeloListado owns the listing and tells the view of rows added after the count or
 * removed on a stop. Every scroll, resize, insertion or reset restarts a zero-interval single-shot
 * timer, and its timeout loads the visible rows once the connection is free. A stopped flag,
 * cleared only by limpiar, keeps more pages from being read after "Cancelar" or a cancelled count.
 */
#include "population/ui/ListadoCiudadanos.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/EsperaServidor.h"
#include "population/BusquedaPadron.h"
#include "population/ListadoPadron.h"
#include "services/Guardia.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/Pantalla.h"
#include "services/ui/ProgresoBarra.h"

// The blocks of a listing; a block not at hand yet shows dots until its page
// arrives. Without a listing it holds one line of text (no matches) or nothing.
class ModeloListado : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Resets to a new listing or to a single text line; rows start at zero, and crecer then
    // inserts as many as the listing already reports.
    void poner(std::unique_ptr<ListadoPadron> listado, const QString& linea) {
        beginResetModel();
        listado_ = std::move(listado);
        linea_ = linea;
        filas_ = 0;
        endResetModel();
        crecer();
    }
    // The listing's number of rows may have grown (counted): the view hears of it.
    void crecer() {
        const int antes = filas_;
        // Capped at kMaximoFilas. Example: with 40 rows shown and the listing reporting 1,300,000,
        // rows 40 to 1,299,999 are inserted; a smaller count is never signalled here.
        const int ahora = listado_ ? int(qMin<qint64>(listado_->filas(), kMaximoFilas)) : 0;
        if (ahora > antes) {
            beginInsertRows({}, antes, ahora - 1);
            filas_ = ahora;
            endInsertRows();
        }
    }
    // Keeps the rows up to the last one read; the listing reads no more.
    void recortar() {
        if (!listado_) return;
        // Example: with 5,000 rows shown and 240 read, rows 240 to 4,999 are removed; when more
        // are read than shown, nothing goes.
        const int hasta = int(qMin<qint64>(listado_->filasLeidas(), filas_));
        if (hasta < filas_) {
            beginRemoveRows({}, hasta, filas_ - 1);
            filas_ = hasta;
            endRemoveRows();
        }
    }
    // The end is clamped to the last row so dataChanged names no row past the model; with no
    // listing or a reversed range, nothing happens.
    void cargar(int desde, int hasta) {
        if (!listado_ || hasta < desde) return;
        listado_->cargar(desde, hasta);
        emit dataChanged(index(desde), index(qMin(hasta, rowCount() - 1)));
    }
    ListadoPadron* listado() const { return listado_.get(); }

    int rowCount(const QModelIndex& padre = {}) const override {
        if (padre.isValid()) return 0;
        return listado_ ? filas_ : (linea_.isEmpty() ? 0 : 1);
    }
    QString texto(qint64 fila) const {
        // Without a listing only row 0 has text. A row not read yet shows kCargando until the
        // load's dataChanged repaints it.
        if (!listado_) return fila == 0 ? linea_ : QString();
        const QStringList lineas = listado_->lineas(fila);
        return lineas.isEmpty() ? kCargando : lineas.join(QLatin1Char('\n'));
    }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid() || i.row() >= rowCount()) return {};
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole) return texto(i.row());
        return {};
    }

private:
    // A view counts its rows in int; a roll never comes near.
    static constexpr qint64 kMaximoFilas = 100000000;
    // Five lines of dots and one of asterisks make six lines, the height of a loaded block, so
    // uniform item sizes hold while pages arrive.
    inline static const QString kCargando = QStringLiteral("...\n...\n...\n...\n...\n") + QString(92, QLatin1Char('*'));

    std::unique_ptr<ListadoPadron> listado_;
    QString linea_;
    int filas_ = 0;
};

ListaCiudadanos::ListaCiudadanos(QWidget* padre) : QListView(padre) {
    setObjectName(QStringLiteral("Ciudadanos"));
    setAccessibleName(QStringLiteral("Ciudadanos encontrados"));
    setUniformItemSizes(true);  // every block is six lines: the view never measures a million rows
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
}

void ListaCiudadanos::resizeEvent(QResizeEvent* evento) {
    QListView::resizeEvent(evento);
    emit vistaCambiada();
}

// Ctrl+C copies the selected blocks joined by newlines. Sorting puts them in list order rather
// than the order they were selected, and the key does not reach the base view.
void ListaCiudadanos::keyPressEvent(QKeyEvent* evento) {
    if (evento->matches(QKeySequence::Copy)) {
        QModelIndexList elegidos = selectionModel()->selectedRows();
        std::sort(elegidos.begin(), elegidos.end());
        QStringList bloques;
        for (const QModelIndex& i : elegidos) bloques << i.data().toString();
        QApplication::clipboard()->setText(bloques.join(QLatin1Char('\n')));
        return;
    }
    QListView::keyPressEvent(evento);
}

ListadoCiudadanos::ListadoCiudadanos(QWidget* padre) : QWidget(padre), modelo_(new ModeloListado(this)) {
    setObjectName(QStringLiteral("ListadoCiudadanos"));
    Ciudadanos = new ListaCiudadanos(this);
    Ciudadanos->setModel(modelo_);
    STCiudadanos = new QLabel(this);
    STCiudadanos->setObjectName(QStringLiteral("STCiudadanos"));
    STCiudadanos->setAccessibleName(QStringLiteral("Estado del listado"));
    tfXPButtonCancelar = pantalla::botonTexto(this, "tfXPButtonCancelar", QStringLiteral("Cancelar"),
                                              QStringLiteral("Deja de cargar el listado y conserva los ciudadanos ya mostrados"));
    tfXPButtonCancelar->setEnabled(false);
    FPBar = new QProgressBar(this);
    FPBar->setObjectName(QStringLiteral("FPBar"));
    FPBar->setMaximumWidth(200);
    FPBar->hide();

    // The whole listing as open data, not only the blocks loaded.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* csv = PopupMenu1->addAction(QStringLiteral("Guardar como CSV..."));
    csv->setObjectName(QStringLiteral("GuardarCSV"));
    connect(csv, &QAction::triggered, this, [this] { protegido([this] { elegirYGuardarCsv(); }); });
    // Saving is offered only while a listing is open; the no-match line has nothing to save.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this, csv] { csv->setEnabled(modelo_->listado() != nullptr); });
    Ciudadanos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Ciudadanos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { PopupMenu1->popup(Ciudadanos->viewport()->mapToGlobal(punto)); });

    auto* estado = new QHBoxLayout;
    estado->setContentsMargins(0, 0, 0, 0);
    estado->addWidget(STCiudadanos, 1);
    estado->addWidget(FPBar);
    estado->addWidget(tfXPButtonCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Ciudadanos, 1);
    capa->addLayout(estado);

    // start() on a running timer only restarts it, so a burst of scroll, resize and insert signals
    // becomes one load at the next turn of the event loop.
    carga_.setSingleShot(true);
    carga_.setInterval(0);
    // A page that cannot be read ends the listing: one error box, not one per scroll.
    connect(&carga_, &QTimer::timeout, this, [this] {
        // The connection is busy with the count (or another read): the pages come after it.
        if (espera::ocupada()) {
            // Retried through programarCarga, which does nothing if the listing was cleared or
            // stopped meanwhile.
            QTimer::singleShot(100, this, &ListadoCiudadanos::programarCarga);
            return;
        }
        protegido([this] {
            try {
                cargarVisibles();
            } catch (...) {
                // With the listing dropped, programarCarga starts no timer, so a failing page is
                // reported once; the error goes on to protegido.
                limpiar();
                throw;
            }
        });
    });
    connect(Ciudadanos->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListadoCiudadanos::programarCarga);
    connect(Ciudadanos, &ListaCiudadanos::vistaCambiada, this, &ListadoCiudadanos::programarCarga);
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, &ListadoCiudadanos::programarCarga);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &ListadoCiudadanos::programarCarga);
    connect(tfXPButtonCancelar, &QPushButton::clicked, this, &ListadoCiudadanos::cancelar);
}

ListadoCiudadanos::~ListadoCiudadanos() = default;

void ListadoCiudadanos::programarCarga() {
    if (modelo_->listado() && !detenido_) carga_.start();
}

void ListadoCiudadanos::mostrar(std::unique_ptr<ListadoPadron> listado, const QString& sinResultados, const QString& uno,
                                const QString& varios) {
    limpiar();
    try {
        listar(std::move(listado), sinResultados, uno, varios);
    } catch (const ErrorCancelada&) {
        // Cancelled while counting: the first screen stays.
        if (modelo_->listado()) {
            detener();
        } else {
            limpiar();
            STCiudadanos->setText(QStringLiteral("Búsqueda cancelada."));
        }
        throw;
    }
}

void ListadoCiudadanos::listar(std::unique_ptr<ListadoPadron> listado, const QString& sinResultados, const QString& uno,
                               const QString& varios) {
    STCiudadanos->setText(QStringLiteral("Buscando..."));
    listado->abrir();
    // No matches: no listing, only the no-match line, and both signals at once since there is
    // nothing to count.
    if (listado->filas() == 0) {
        modelo_->poner(nullptr, sinResultados);
        STCiudadanos->setText(padron::estadoListado(0, uno, varios));
        emit primeraPantalla();
        emit listadoCompleto();
        return;
    }
    modelo_->poner(std::move(listado), QString());
    tfXPButtonCancelar->setEnabled(true);
    // The first screen shows before the count, which reads the whole index.
    Ciudadanos->scrollToTop();
    // Lets the view lay out the rows and lets timers, such as the pending load, run while no
    // clicks or keys are handled, so the first blocks can be painted before the count.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    emit primeraPantalla();
    ListadoPadron* contado = modelo_->listado();
    contado->contar();
    // "Cancelar" pressed while the count was read: the listing stays as it was stopped.
    if (detenido_ || modelo_->listado() != contado) return;
    // Only now does the view get the rows beyond those first reported.
    modelo_->crecer();
    STCiudadanos->setText(padron::estadoListado(contado->filas(), uno, varios));
    emit listadoCompleto();
}

void ListadoCiudadanos::limpiar() {
    // Clearing the stopped flag lets the next listing load pages again.
    carga_.stop();
    detenido_ = false;
    modelo_->poner(nullptr, QString());
    STCiudadanos->clear();
    tfXPButtonCancelar->setEnabled(false);
}

void ListadoCiudadanos::cancelar() {
    if (!modelo_->listado() || detenido_) return;
    detener();
}

void ListadoCiudadanos::detener() {
    carga_.stop();
    detenido_ = true;
    // Rows after the last one read go first, so n counts what stays. Example: 1 gives "se muestra
    // 1 ciudadano." and 240 gives "se muestran 240 ciudadanos.", with the number in the locale's
    // format.
    modelo_->recortar();
    tfXPButtonCancelar->setEnabled(false);
    const qint64 n = modelo_->rowCount();
    STCiudadanos->setText(QStringLiteral("Listado detenido: ") +
                          (n == 1 ? QStringLiteral("se muestra 1 ciudadano.")
                                  : QStringLiteral("se muestran %1 ciudadanos.").arg(QLocale().toString(n))));
}

void ListadoCiudadanos::guardarCsv(const QString& ruta) {
    ListadoPadron* listado = modelo_->listado();
    if (!listado) return;
    carga_.stop();  // the connection reads the whole listing now; the blocks in sight after it
    // Its destructor restarts the load of the blocks in sight when the save returns or throws.
    struct Despues {
        ListadoCiudadanos* listado;
        ~Despues() { listado->programarCarga(); }
    } despues{this};
    ProgresoBarra barra(FPBar);
    listado->guardarCsv(ruta, contexto_salida::de(this).campos, &barra);
}

void ListadoCiudadanos::elegirYGuardarCsv() {
    if (!modelo_->listado()) return;
    const QString ruta = elegirArchivoGuardar(this, formato_archivo::csv(), contexto_salida::de(this).nombreArchivo());
    // An empty path, from the chooser closed without a file, writes nothing.
    if (!ruta.isEmpty()) guardarCsv(ruta);
}

qint64 ListadoCiudadanos::bloques() const { return modelo_->rowCount(); }

QString ListadoCiudadanos::texto(qint64 bloque) const { return modelo_->texto(bloque); }

ListadoPadron* ListadoCiudadanos::listado() const { return modelo_->listado(); }

void ListadoCiudadanos::cargarVisibles() {
    if (!modelo_->listado() || modelo_->rowCount() == 0 || detenido_) return;
    const QRect vista = Ciudadanos->viewport()->rect();
    // Points one pixel inside the top and bottom edges fall on the rows at those edges.
    int primera = Ciudadanos->indexAt(vista.topLeft() + QPoint(1, 1)).row();
    int ultima = Ciudadanos->indexAt(QPoint(1, vista.bottom() - 1)).row();
    if (primera < 0) primera = 0;
    // A bottom point on no row (the rows end above it) takes up to 50 rows after the first,
    // clamped to the last. Example: 10 rows give ultima min(9, 50) = 9.
    if (ultima < 0) ultima = qMin(modelo_->rowCount() - 1, primera + 50);
    modelo_->cargar(primera, ultima);
}
