#!/usr/bin/env python3
"""Writes the catalogue snapshot shipped with the plug-in (the JSON tables of this folder).

The products are invented; README.md gives the source of every figure. Run it from any folder:
    python3 datos/catalogo/generar.py
then draw the pictures:
    build/apps/generarImagenesCatalogo/generarImagenesCatalogo datos/catalogo
"""
import json
import os

AQUI = os.path.dirname(os.path.abspath(__file__))

VERSION = "2026.1"

GRUPOS = [
    (1, "NORV", "norv.png"),
    (2, "Materiales auxiliares NORV", "norv_auxiliares.png"),
    (3, "Cámaras de aire", "camaras.png"),
]

# Products: key, name, description, lambda W/(m K), density kg/m3, specific heat J/(kg K),
# vapour resistance factor, url, [(code suffix, thickness mm, width m, length m, price EUR/m2)]
PRODUCTOS = [
    ("lm35", "Panel de lana mineral NORV LM-35", "Panel rígido de lana mineral", 0.035, 40, 1030, 1,
     "https://www.norv.example/productos/lm-35",
     [(40, 0.6, 1.2, 6.90), (60, 0.6, 1.2, 9.80), (80, 0.6, 1.2, 12.70), (100, 0.6, 1.2, 15.60)]),
    ("lm40", "Rollo de lana mineral NORV LM-40", "Manta de lana mineral (En rollo)", 0.040, 15, 1030,
     1, "", [(60, 1.2, 10.0, 3.40), (80, 1.2, 8.0, 4.30), (100, 1.2, 6.5, 5.20),
             (160, 1.2, 4.0, 8.10)]),
    ("e037", "Panel de EPS NORV E-037", "Poliestireno expandido", 0.037, 20, 1450, 40,
     "https://www.norv.example/productos/e-037",
     [(40, 0.5, 1.0, 4.10), (60, 0.5, 1.0, 5.90), (80, 0.5, 1.0, 7.70), (100, 0.5, 1.0, 9.50)]),
    ("x034", "Panel de XPS NORV X-034", "Poliestireno extruido", 0.034, 33, 1450, 150, "",
     [(40, 0.6, 1.25, 7.20), (60, 0.6, 1.25, 10.50), (80, 0.6, 1.25, 13.80)]),
    ("p022", "Panel de PIR NORV P-022", "Poliisocianurato con caras de aluminio", 0.022, 32, 1400,
     60, "https://www.norv.example/productos/p-022",
     [(30, 0.6, 1.2, 9.40), (50, 0.6, 1.2, 13.10), (80, 0.6, 1.2, 18.90)]),
    ("f040", "Panel de fibra de madera NORV F-040", "Fibra de madera", 0.040, 110, 2100, 5, "",
     [(40, 0.6, 1.2, 11.50), (60, 0.6, 1.2, 16.80), (100, 0.6, 1.2, 27.20)]),
    ("seps", "Sistema SATE NORV S-EPS", "SATE con poliestireno expandido gris", 0.031, 15, 1450, 30,
     "https://www.norv.example/productos/s-eps",
     [(60, 0.5, 1.0, 38.00), (80, 0.5, 1.0, 41.50), (100, 0.5, 1.0, 45.00)]),
    ("slm", "Sistema SATE NORV S-LM", "SATE con lana mineral de alta densidad", 0.036, 90, 1030, 1,
     "", [(60, 0.6, 1.2, 46.00), (80, 0.6, 1.2, 51.00), (100, 0.6, 1.2, 56.00)]),
    ("teps", "Trasdosado NORV T-EPS", "Placa de yeso laminado con poliestireno expandido", 0.034,
     25, 1450, 40, "", [(30, 1.2, 2.6, 12.40), (40, 1.2, 2.6, 13.90), (60, 1.2, 2.6, 16.90)]),
]

AUXILIARES = [
    # name, thickness m, lambda, density, specific heat, vapour factor, picture
    ("Placa de yeso laminado NORV", 0.0125, 0.25, 900, 1000, 10, "yeso.png"),
    ("Mortero de cemento NORV", 0.015, 1.0, 1800, 1000, 10, "mortero.png"),
    ("Fábrica de ladrillo perforado NORV", 0.115, 0.35, 1020, 1000, 10, "ladrillo.png"),
    ("Hormigón armado NORV", 0.25, 2.3, 2300, 1000, 80, "hormigon.png"),
]
CAMARA = ("Cámara de aire sin ventilar 5 cm NORV", 0.05, 0.05 / 0.18, 1.23, 1008, 1, "camara.png")

ELEMENTOS = [
    ("Fachada", "fachada"),
    ("Cubierta", "cubierta"),
    ("Suelo", "suelo"),
    ("Forjado sobre espacio no habitable", "bajoForjado"),
    ("Techo bajo espacio no habitable", "falsoTecho"),
    ("Partición vertical", "particionVertical"),
]

# Types: name, picture, by the outside, element kinds, report title, report text, products
TIPOS = [
    ("Aislamiento por el exterior (SATE)", "tipo_sate.png", True, ["fachada"],
     "Aislamiento térmico por el exterior",
     "Sistema compuesto de aislamiento por el exterior fijado a la fachada y protegido con un "
     "revoco armado. Elimina la mayor parte de los puentes térmicos de frentes de forjado.",
     ["seps", "slm"]),
    ("Trasdosado interior", "tipo_trasdosado.png", False, ["fachada", "particionVertical"],
     "Trasdosado interior aislado",
     "Aislamiento por el interior del muro, acabado con placa de yeso laminado. No cambia el "
     "aspecto exterior del edificio y se puede hacer vivienda a vivienda.",
     ["teps", "lm35", "f040"]),
    ("Cubierta invertida", "tipo_cubierta_invertida.png", True, ["cubierta"],
     "Aislamiento de cubierta plana invertida",
     "Paneles de poliestireno extruido sobre la impermeabilización, lastrados con grava o "
     "baldosa.", ["x034"]),
    ("Aislamiento bajo cubierta", "tipo_bajo_cubierta.png", False, ["cubierta"],
     "Aislamiento bajo cubierta inclinada",
     "Manta o panel colocado sobre el último forjado o entre pares de la cubierta.",
     ["lm40", "f040"]),
    ("Aislamiento de suelo", "tipo_suelo.png", False, ["suelo"],
     "Aislamiento de suelo", "Paneles rígidos bajo el solado nuevo.", ["x034", "e037"]),
    ("Aislamiento bajo forjado", "tipo_bajo_forjado.png", False, ["bajoForjado"],
     "Aislamiento bajo forjado",
     "Paneles fijados a la cara inferior del forjado sobre un garaje, un local o una cámara "
     "sanitaria.", ["p022", "lm35"]),
    ("Falso techo aislado", "tipo_falso_techo.png", False, ["falsoTecho"],
     "Falso techo aislado", "Manta sobre un falso techo bajo un espacio no habitable.",
     ["lm40"]),
    # The one roof type a flat roof against the ground takes: the wizard drops the types applied
    # from outside when an element touches the ground, and the one above is for pitched roofs.
    ("Cubierta plana por el interior", "tipo_cubierta_plana_interior.png", False, ["cubierta"],
     "Aislamiento de cubierta plana por el interior",
     "Paneles fijados a la cara inferior del forjado de cubierta, cerrados con un falso techo de "
     "placa de yeso laminado. No toca la impermeabilización: sirve también en cubiertas "
     "enterradas.", ["p022", "lm35"]),
]

# Stored constructions of the maker: name, [(material, thickness m)] from outside to inside.
CONSTRUCCIONES = [
    ("NORV- Fachada con SATE de lana mineral",
     [("Mortero de cemento NORV", 0.005), ("Sistema SATE NORV S-LM", 0.06),
      ("Fábrica de ladrillo perforado NORV", 0.115), ("Placa de yeso laminado NORV", 0.015)]),
    ("NORV- Trasdosado interior con cámara",
     [("Fábrica de ladrillo perforado NORV", 0.115),
      ("Cámara de aire sin ventilar 5 cm NORV", 0.05),
      ("Panel de lana mineral NORV LM-35", 0.04), ("Placa de yeso laminado NORV", 0.0125)]),
    ("NORV- Cubierta invertida",
     [("Mortero de cemento NORV", 0.02), ("Panel de XPS NORV X-034", 0.08),
      ("Hormigón armado NORV", 0.25)]),
]


def fila(pk, **campos):
    return {"pk": pk, "fields": campos}


def escribir(nombre, filas):
    with open(os.path.join(AQUI, nombre), "w", encoding="utf-8") as f:
        json.dump(filas, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    for _, nombre, *_ in PRODUCTOS:
        assert nombre.count("NORV") == 1, nombre
    escribir("versionActual.json", [fila(1, version=VERSION)])
    escribir("grupo.json", [fila(pk, nombre=n, imagen=i, tipo="C") for pk, n, i in GRUPOS])

    materiales = []
    propiedades = {}
    for clave, nombre, _, lam, rho, cp, mu, *_ in PRODUCTOS:
        materiales.append((nombre, "NORV", 0.05, lam, rho, cp, mu, "norv_%s.png" % clave))
    for nombre, e, lam, rho, cp, mu, img in AUXILIARES:
        materiales.append((nombre, "Materiales auxiliares NORV", e, lam, rho, cp, mu, img))
    nombre, e, lam, rho, cp, mu, img = CAMARA
    materiales.append((nombre, "Cámaras de aire", e, lam, rho, cp, mu, img))
    filas = []
    for pk, (nombre, grupo, e, lam, rho, cp, mu, img) in enumerate(materiales, start=1):
        propiedades[nombre] = (lam, rho, grupo)
        filas.append(fila(pk, nombre=nombre, grupo=grupo, espesor=e, conductividad=round(lam, 6),
                          densidad=rho, calorEspecifico=cp, factorDifusionVaporAgua=mu,
                          imagen=img, tipo="C"))
    escribir("material.json", filas)

    compone, cerramientos, pk = [], [], 1
    for numero, (nombre, capas) in enumerate(CONSTRUCCIONES, start=1):
        r, peso = 0.0, 0.0
        for orden, (material, e) in enumerate(capas, start=1):
            lam, rho, grupo = propiedades[material]
            r += e / round(lam, 6)
            if grupo != "Cámaras de aire":
                peso += e * rho
            compone.append(fila(pk, name_cerr=nombre, name_mat=material, orden=orden, espesor=e))
            pk += 1
        cerramientos.append(fila(numero, nombre=nombre, transmitanciaTermica=repr(1.0 / r),
                                 peso=repr(peso)))
    escribir("compone.json", compone)
    escribir("cerramiento.json", cerramientos)

    claves = {c: pk for pk, (_, c) in enumerate(ELEMENTOS, start=1)}
    escribir("elementos.json", [fila(pk, nombre=n, clave=c, orden=pk)
                                for pk, (n, c) in enumerate(ELEMENTOS, start=1)])
    escribir("informacionInforme.json",
             [fila(pk, nombre=t[0], titulo=t[4], texto=t[5], imagen=t[1])
              for pk, t in enumerate(TIPOS, start=1)])
    escribir("tipoSolucion.json",
             [fila(pk, nombre=t[0], imagen=t[1], porExterior=t[2],
                   elementoAsociado=[claves[c] for c in t[3]], informacionInforme=pk)
              for pk, t in enumerate(TIPOS, start=1)])

    productos, caracteristicas, pkc = [], [], 1
    pkProducto = {}
    for pk, (clave, nombre, desc, lam, rho, _, _, url, tallas) in enumerate(PRODUCTOS, start=1):
        pkProducto[clave] = pk
        productos.append(fila(pk, nombre=nombre, descripcion=desc, conductividad=lam,
                              densidad=rho, imagen="%s.png" % clave, url=url))
        prefijo = clave.upper()
        for espesor, ancho, largo, precio in tallas:
            caracteristicas.append(fila(
                pkc, producto=pk, codigo="%s-%03d" % (prefijo, espesor),
                referencia="%s %d mm" % (nombre, espesor), espesor=espesor, ancho=ancho,
                largo=largo, precio=precio, descripcion="%s de %d mm" % (desc, espesor),
                editable=False, material=nombre))
            pkc += 1
        # One size of free thickness: the user types it in the measure.
        caracteristicas.append(fila(
            pkc, producto=pk, codigo="%s-MED" % prefijo, referencia="%s a medida" % nombre,
            espesor=0, ancho=tallas[0][1], largo=tallas[0][2], precio=tallas[-1][3],
            descripcion="%s de espesor a medida" % desc, editable=True, material=nombre))
        pkc += 1
    escribir("producto.json", productos)
    escribir("caracteristicas.json", caracteristicas)

    soluciones, pks = [], 1
    for pkt, t in enumerate(TIPOS, start=1):
        for clave in t[6]:
            nombreProducto = PRODUCTOS[pkProducto[clave] - 1][1]
            soluciones.append(fila(pks, nombre="%s con %s" % (t[0], nombreProducto),
                                   descripcion=t[5], producto=pkProducto[clave],
                                   tipoSolucion=pkt))
            pks += 1
    escribir("solucion.json", soluciones)


if __name__ == "__main__":
    main()
