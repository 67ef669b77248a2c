// The wait for the server (esperaServidor.cpp), as the other pieces of the catalogue load use
// it.
#pragma once

#include <chrono>
#include <string>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "plataforma/libreriaQV4Z/https.h"

namespace norv::cargaCatalogo {

// The download's dialog, by `mostrar`: the same texts from the version check on, so that the
// windows keep the dialog the wait made.
void mostrarDialogo(Progreso& p, void (Progreso::*mostrar)(const std::string&, const std::string&));

// While the server is asked, from the version check on: the download's dialog shown
// (Progreso::esperar) and kept alive through every transfer, however slowly the server answers,
// until the last request; long transfers say how far they got, every megabyte. What is done
// meanwhile goes through it: a download's start takes the dialog shown, its close waits for the
// end of the wait (the reduced sequence runs under it too). Its requests have the start-up's
// time limit and authorities, and a server that does not answer one in time is not asked again
// until it ends; the HTTPS layer's options are then those it had before.
class EsperaServidor : public Progreso {
  public:
    EsperaServidor(Progreso& p, const AjustesCatalogo& a);
    EsperaServidor(const EsperaServidor&) = delete;
    EsperaServidor& operator=(const EsperaServidor&) = delete;
    ~EsperaServidor() override;

    void iniciar(const std::string& titulo, const std::string& mensaje) override {
        p_.iniciar(titulo, mensaje);
    }
    void actualizar(int valor) override { p_.actualizar(valor); }
    void detalle(const std::string& texto) override { p_.detalle(texto); }
    void cerrar() override {}
    void esperar(const std::string& titulo, const std::string& mensaje) override {
        p_.esperar(titulo, mensaje);
    }
    void esperarOtraCarga(const std::string& titulo, const std::string& mensaje) override {
        p_.esperarOtraCarga(titulo, mensaje);
    }
    void finEsperaOtraCarga() override { p_.finEsperaOtraCarga(); }
    // A transfer calls back many times a second while data flows: the dialog repaints at
    // most every 50 ms.
    void latido() override;

  private:
    Progreso& p_;
    libreriaQV4Z::https::Opciones anteriores_;
    std::chrono::steady_clock::time_point ultimoLatido_{};
};

}  // namespace norv::cargaCatalogo
