/*
 * Builds a zone chooser from three combo boxes: a visible one labelled beside it and two hidden
 * ones. Only the visible list drives the others: its index change moves both hidden lists to the
 * same index and then emits zonaCambiada. The readers take the index from the visible list and the
 * texts from the hidden ones.
 */
#include "services/ui/ListaZonas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

ListaZonas::ListaZonas(zonas::Variante variante, QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("ListaZonas"));
    // Each list is a child of this widget, filled with its items and set to the first entry.
    auto lista = [this](const char* nombre, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->addItems(items);
        c->setCurrentIndex(0);
        return c;
    };
    CBMunicipios = lista("CBMunicipios", zonas::titulos());
    FCBDistritos = lista("FCBDistritos", zonas::distritos());
    FCBMunicipios = lista("FCBMunicipios", zonas::municipiosOcultos(variante));
    FCBDistritos->hide();
    FCBMunicipios->hide();
    CBMunicipios->setMaxVisibleItems(25);

    etiqueta = new QLabel(QStringLiteral("Municipio/Distrito"), this);
    etiqueta->setBuddy(CBMunicipios);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(etiqueta);
    fila->addWidget(CBMunicipios, 1);

    connect(CBMunicipios, &QComboBox::currentIndexChanged, this, &ListaZonas::CBMunicipiosChange);
}

void ListaZonas::CBMunicipiosChange(int indice) {
    // The hidden lists follow before the signal, so handlers read matching texts.
    FCBDistritos->setCurrentIndex(indice);
    FCBMunicipios->setCurrentIndex(indice);
    emit zonaCambiada(indice);
}

int ListaZonas::zona() const { return CBMunicipios->currentIndex(); }

QString ListaZonas::distrito() const { return FCBDistritos->currentText(); }

// The municipality number is derived from the index through zonas::municipio, not read from
// FCBMunicipios.
int ListaZonas::municipio() const { return zonas::municipio(zona()); }

QString ListaZonas::textoMunicipio() const { return FCBMunicipios->currentText(); }
