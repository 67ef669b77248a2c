#!/usr/bin/python3
"""Sets the report's build time against the same document built with ReportLab.

Runs bench/pdf/banco_informe (ours: the sample-shaped fixture map to a numbered file, median
of 10 repetitions), then builds the same document with ReportLab in this process: the same
map, fonts (the staged report faces), pictures, styles, story and page templates, the page
numbers drawn by ReportLab's own canvas; median of 10 builds. Both are timed in processor time
of the building process (both build on one thread), so other work on a shared machine does not
tilt the comparison. Prints both and the ratio and exits 1 when ours is not at least
OBJETIVO times faster.

    bench/pdf/comparar_reportlab.py [--build build]

Installs python3-reportlab (Debian) when it is missing.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

RAIZ = Path(__file__).resolve().parents[2]

# Goal: ReportLab's time / ours.
OBJETIVO = 3.0


def asegurar_reportlab():
    try:
        import reportlab  # noqa: F401
    except ImportError:
        orden = ["apt-get", "install", "-y", "-qq", "python3-reportlab"]
        if os.geteuid() != 0:
            orden.insert(0, "sudo")
        print("comparar_reportlab: instalando python3-reportlab", file=sys.stderr)
        subprocess.run(orden, check=True, stdout=subprocess.DEVNULL)
    try:
        import reportlab  # noqa: F401,F811
        import PIL  # noqa: F401
    except ImportError as e:
        # Debian's packages serve Debian's interpreter only.
        sys.exit(f"comparar_reportlab: {sys.executable} no encuentra {e.name}; "
                 "ejecútelo con /usr/bin/python3 (o como bench/pdf/comparar_reportlab.py)")


def nuestro(build: Path) -> float:
    programa = build / "bench" / "pdf" / "banco_informe"
    r = subprocess.run([str(programa), "--benchmark_repetitions=10",
                        "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                       check=True, capture_output=True, text=True)
    for b in json.loads(r.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            factor = {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
            return b["cpu_time"] * factor
    raise RuntimeError("banco_informe no dio la mediana")


def construir_reportlab(mapa, complemento: Path, imagenes_medidas: Path, salida: Path):
    from reportlab.lib import colors
    from reportlab.lib.enums import TA_CENTER, TA_JUSTIFY, TA_LEFT
    from reportlab.lib.pagesizes import A4
    from reportlab.lib.styles import ParagraphStyle
    from reportlab.lib.units import cm
    from reportlab.lib.utils import ImageReader
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.ttfonts import TTFont
    from reportlab.pdfgen import canvas as rl_canvas
    from reportlab.platypus import (Flowable, Image, ListFlowable, ListItem, PageBreak,
                                    Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle)

    fuentes = complemento / "pdf"
    for nombre, archivo in [("Arial", "arialFont/arial.ttf"), ("ArialB", "arialFont/arialBold.ttf"),
                            ("ArialI", "arialFont/arialItalic.ttf")]:
        pdfmetrics.registerFont(TTFont(nombre, str(fuentes / archivo)))
    pdfmetrics.registerFont(TTFont("Verdana", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    from reportlab.lib.fonts import addMapping
    addMapping("Arial", 0, 0, "Arial")
    addMapping("Arial", 1, 0, "ArialB")
    addMapping("Arial", 0, 1, "ArialI")
    addMapping("Arial", 1, 1, "ArialB")

    azul = colors.HexColor("#222E6A")
    negro = colors.black

    def estilo(fuente, tamano, leading, color, alin, **k):
        return ParagraphStyle("normal", fontName=fuente, fontSize=tamano, leading=leading,
                              textColor=color, alignment=alin, **k)

    textoNormal = estilo("Arial", 10, 15, negro, TA_JUSTIFY)
    textoPiePagina = estilo("Verdana", 6, 15, colors.Color(115 / 255, 115 / 255, 115 / 255),
                            TA_JUSTIFY)
    tituloPequeno = estilo("ArialB", 11, 24, azul, TA_LEFT)
    tituloMedidaMejora = estilo("Arial", 11, 12, azul, TA_LEFT)
    tituloEnanoNegrita = estilo("Arial", 14, 12, negro, TA_LEFT)
    textoTablaDatosGenerales = estilo("ArialB", 12, 15, azul, TA_LEFT)
    textoTablaDatosGenerales2 = estilo("Arial", 12, 15, negro, TA_LEFT)
    textoTituloAnalisisEnergetico = estilo("ArialB", 8, 8, negro, TA_CENTER)
    textoTituloAnalisisEnergetico2 = estilo("ArialB", 7, 8, negro, TA_CENTER)
    textoSubTituloAnalisisEnergetico = estilo("ArialB", 7, 10, negro, TA_CENTER)
    textoAnalisisEnergetico = estilo("Arial", 10, 12, negro, TA_CENTER)
    textoTituloPorcentajeReduccion = estilo("ArialB", 10, 12, negro, TA_CENTER)
    tituloPortada = estilo("ArialB", 16, 18, colors.white, TA_CENTER, firstLineIndent=80)
    textoIndice = estilo("Arial", 11, 15, colors.white, TA_JUSTIFY, firstLineIndent=150)
    color = colors.Color(79 / 255, 179 / 255, 206 / 255)

    clases = ["#4CAF50", "#8BC34A", "#CDDC39", "#FFEB3B", "#FFC107", "#FF9800", "#F44336"]

    def bandas(t, ultima):
        t += [("BACKGROUND", (1, 0), (ultima, 0), colors.HexColor("#00B050")),
              ("BACKGROUND", (1, 1), (ultima, 1), colors.HexColor("#83E28E"))]
        t += [("BACKGROUND", (1, r), (ultima, r), colors.HexColor("#C1F0C8")) for r in (2, 4, 6, 8)]
        t += [("BACKGROUND", (0, r), (0, r), colors.HexColor(clases[r - 2])) for r in range(2, 9)]
        return t

    tablaResultados = bandas([
        ("SPAN", (1, 0), (4, 0)), ("SPAN", (5, 0), (8, 0)), ("VALIGN", (0, 0), (-1, -1), "MIDDLE"),
        ("GRID", (1, 0), (4, 0), 0.5, colors.grey), ("GRID", (5, 0), (8, 0), 0.5, colors.grey),
        ("LINEBEFORE", (1, 0), (8, 0), 0.5, colors.grey),
        ("GRID", (1, 1), (-1, -1), 0.5, colors.grey), ("GRID", (0, 2), (-1, -1), 0.5, colors.grey),
        ("LINEAFTER", (4, 0), (4, 8), 1, colors.HexColor("#000000"))], 8)
    tablaResultados2 = bandas([
        ("SPAN", (1, 0), (4, 0)), ("ALIGN", (1, 1), (-1, -1), "CENTER"),
        ("VALIGN", (1, 1), (-1, -1), "MIDDLE"), ("GRID", (0, 0), (4, -1), 0.5, colors.grey),
        ("GRID", (0, 0), (0, 1), 0.5, colors.white), ("LINEBEFORE", (1, 0), (1, 1), 0.5, colors.grey),
        ("LINEBELOW", (0, 1), (0, 1), 0.5, colors.grey)], 4)
    tablaDatosEdificio = [("VALIGN", (0, 0), (-1, -1), "MIDDLE"),
                          ("GRID", (0, 0), (-1, -1), 1, negro),
                          ("BACKGROUND", (0, 0), (1, 0), colors.HexColor("#c0e6f5")),
                          ("BACKGROUND", (0, 2), (1, 2), colors.HexColor("#c0e6f5")),
                          ("BACKGROUND", (0, 4), (1, 4), colors.HexColor("#c0e6f5"))]
    fijas = complemento / "imagenes" / "informe"

    class Etiqueta(Flowable):
        cmyk = [(1, 0, 1, 0), (0.7, 0, 1, 0), (0.3, 0, 1, 0), (0, 0, 1, 0), (0, 0.3, 1, 0),
                (0, 0.7, 1, 0), (0, 1, 1, 0)]

        def __init__(self, categoria, emisiones, limites, tx):
            Flowable.__init__(self)
            self.categoria, self.emisiones, self.limites, self.tx = categoria, emisiones, limites, tx

        def draw(self):
            c, u = self.canv, cm
            c.translate(self.tx, 0)
            c.scale(1.5, 1.5)
            t = ["%.1f" % round(x, 1) for x in self.limites]
            rangos = ["< " + t[0]] + [t[k] + "-" + t[k + 1] for k in range(5)] + ["\u2265 " + t[5]]
            for n in range(7):
                c.setFillColorCMYK(*self.cmyk[n])
                c.setStrokeColorCMYK(*self.cmyk[n])
                p = c.beginPath()
                p.moveTo(0, -0.45 * u * n)
                p.lineTo(u + 0.3 * u * n, -0.45 * u * n)
                p.lineTo(1.225 * u + 0.3 * u * n, 0.18 * u - 0.45 * u * n)
                p.lineTo(u + 0.3 * u * n, 0.36 * u - 0.45 * u * n)
                p.lineTo(0, 0.36 * u - 0.45 * u * n)
                p.close()
                c.drawPath(p, stroke=1, fill=1)
                letra = "ABCDEFG"[n]
                if self.categoria == letra:
                    a = (0.3 * 15 - 2) * u
                    p = c.beginPath()
                    p.moveTo(a + 2.7 * u, -0.45 * u * n)
                    p.lineTo(a + u, -0.45 * u * n)
                    p.lineTo(a + 0.7 * u, 0.18 * u - 0.45 * u * n)
                    p.lineTo(a + u, 0.36 * u - 0.45 * u * n)
                    p.lineTo(a + 2.7 * u, 0.36 * u - 0.45 * u * n)
                    p.close()
                    c.drawPath(p, stroke=1, fill=1)
                    c.setFont("ArialB", 9)
                    c.setFillColor(negro)
                    c.drawCentredString(a + 1.7 * u, 0.15 * u - 0.45 * u * n - 3,
                                        " %s %s" % (self.emisiones, letra))
                c.setFillColor(colors.white)
                c.setFont("ArialB", 10)
                c.drawCentredString(0.95 * u + 0.3 * u * n, 0.17 * u - 0.45 * u * n - 3.5, letra)
                c.setFont("ArialB", 6)
                c.drawString(0.1 * u, 0.22 * u - 0.45 * u * n - 3.5, rangos[n])

    class ImagenConTexto(Flowable):
        def __init__(self, imagen_path, texto):
            Flowable.__init__(self)
            self.texto = texto
            self.img = ImageReader(imagen_path)
            self.width, self.height = self.img.getSize()

        def draw(self):
            c = self.canv
            c.drawImage(self.img, 0, 0, self.width, self.height)
            c.setFont("Arial", 18)
            c.setFillColor(colors.white)
            m = self.height // 2
            t = c.beginText()
            t.setTextOrigin(20, m + 6)
            t.textLine("Ahorro")
            t.textLine("ANUAL")
            c.drawText(t)
            ahorro = self.texto.split("Ahorro ANUAL")[1]
            n = len(ahorro.split("€")[0].strip())
            x = {1: 186, 2: 182, 3: 178, 4: 172, 5: 164}.get(n, 160)
            t = c.beginText()
            t.setTextOrigin(x, m - 6)
            t.textLine(ahorro)
            c.drawText(t)

    class CanvasNumerado(rl_canvas.Canvas):
        def __init__(self, *a, **k):
            rl_canvas.Canvas.__init__(self, *a, **k)
            self._paginas = []

        def showPage(self):
            self._paginas.append(dict(self.__dict__))
            self._startPage()

        def save(self):
            n = len(self._paginas)
            for estado in self._paginas:
                self.__dict__.update(estado)
                self.setFont("ArialI", 8)
                self.drawRightString(A4[0] - 31.2, 28.35 - 2.4, "%d / %d" % (self._pageNumber, n))
                rl_canvas.Canvas.showPage(self)
            rl_canvas.Canvas.save(self)

    def lista(textos):
        filas = [["", ListFlowable([ListItem(Paragraph(t, textoNormal), bulletColor=color)],
                                   bulletType="bullet", start="square")] for t in textos]
        t = Table(filas, colWidths=[0.75 * cm, 17 * cm], hAlign="LEFT")
        t.setStyle(TableStyle([("TOPPADDING", (0, 0), (-1, -1), 0), ("VALIGN", (0, 0), (-1, -1), "TOP"),
                               ("BOTTOMPADDING", (0, 0), (-1, -2), 0)]))
        return t

    def cifra(x):
        s = "{:,.2f}".format(round(x, 2))
        return s.replace(",", "_").replace(".", ",").replace("_", ".")

    r, e = mapa["resultados"], mapa["datosEdificio"]
    S = []
    S.append(Spacer(0, 4.8 * cm))
    for i, (esp, t, st) in enumerate([
            (0, "MEDIDAS DE MEJORA DE EFICIENCIA", tituloPortada), (0.2, "ENERGÉTICA EN REHABILITACIÓN DE", tituloPortada),
            (0.2, "EDIFICIOS", tituloPortada), (1.2, "1. Objetivos de la rehabilitación energética en edificación.", textoIndice),
            (0.4, "2. Datos del inmueble.", textoIndice), (0.4, "3. Medidas de mejora aplicadas.", textoIndice),
            (0.4, "4. Calificación energética antes y después de aplicar las medidas", textoIndice),
            (0, "de mejora.", textoIndice), (0.4, "5. Análisis energético antes y después de aplicar las medidas de", textoIndice),
            (0, "mejora.", textoIndice), (0.4, "6. Porcentajes de reducción de demanda energética, emisiones", textoIndice),
            (0, "CO<sub>2</sub> y consumo energético.", textoIndice), (0.4, "7. Datos económicos.", textoIndice),
            (0.4, "8. Sistemas aplicados, ventajas.", textoIndice)]):
        if esp:
            S.append(Spacer(0, esp * cm))
        S.append(Paragraph(t, st))
    S += [PageBreak(), Spacer(0, 4.5 * cm), Paragraph("1.    Objetivos de la rehabilitación energética", tituloPequeno),
          Spacer(0, 0.8 * cm),
          Paragraph("La rehabilitación energética de edificios persigue una serie de objetivos fundamentales, tanto desde el punto de vista ambiental como económico y social.", textoNormal),
          Spacer(0, 0.2 * cm), Paragraph("Los principales son:", textoNormal),
          lista(["Reducir el consumo energético ", "Disminuir las emisiones contaminantes ",
                 "Mejorar el confort y la calidad de vida ", "Reducir la factura energética ",
                 "Fomentar el uso de energías renovables", "Revalorizar el edificio",
                 "Cumplir con la normativa y los objetivos nacionales/europeos",
                 "Contribuir a la sostenibilidad urbana"]),
          Spacer(0, 0.3 * cm), Paragraph("Distribución de la pérdida de calor en los edificios en vivienda mal aislada:", textoNormal),
          Spacer(0, 1 * cm)]
    im = Image(str(fijas / "perdidas.png"), width=250, height=339)
    im.hAlign = "CENTER"
    S += [im, PageBreak(), Spacer(0, 2.4 * cm), Paragraph("2.    Datos del inmueble", tituloPequeno), Spacer(0, 0.8 * cm)]
    filas = [[Paragraph(l, textoTablaDatosGenerales), Paragraph(str(e[k]), textoTablaDatosGenerales2)]
             for l, k in [("Nombre del Inmueble:", "nombre"), ("Dirección:", "direccion"),
                          ("Tipología de Inmueble:", "tipoEdificio"), ("Referencia Catastral:", "referenciaCatastral"),
                          ("Año de Construcción:", "annoConstruccion")]]
    filas.append([Paragraph("Superficie Útil:", textoTablaDatosGenerales),
                  Paragraph(cifra(e["superficie"]) + " m<sup>2</sup>", textoTablaDatosGenerales2)])
    S += [Table(filas, colWidths=[159, 319], style=TableStyle(tablaDatosEdificio)), Spacer(0, 0.8 * cm),
          Spacer(0, 0.8 * cm), Paragraph("3.    Medidas de mejora aplicadas", tituloPequeno), Spacer(0, 0.8 * cm)]
    for i, m in enumerate(mapa["medidas"]):
        S += [Paragraph("<font color='black'>%d.</font> %s" % (i + 1, m["nombreMMInforme"]), textoNormal),
              Spacer(0, (1.8 if i == 7 else 0.4) * cm)]
    S += [PageBreak(), Spacer(0, 2.4 * cm),
          Paragraph("4.    Calificación energética antes y después de aplicar las medidas de mejora", tituloPequeno),
          Spacer(0, 0.8 * cm),
          Table([[Paragraph("\tAntes", tituloEnanoNegrita), Paragraph("\tDespués", tituloEnanoNegrita)]],
                style=TableStyle([("ALIGN", (0, 0), (-1, -1), "LEFT")])),
          Table([["", ""], [Etiqueta(r["emisiones_nota"], round(r["emisionesProyecto"], 2), r["limitesEmisionesGlobales"], -2 * cm),
                            Etiqueta(r["emisiones_nota_rehabilitado"], round(r["emisionesRehabilitado"], 2), r["limitesEmisionesGlobales"], 0)]],
                colWidths=[6.5 * cm, 6.5 * cm],
                style=TableStyle([("ALIGN", (0, 0), (-1, -1), "LEFT"), ("VALIGN", (0, 1), (-1, -1), "MIDDLE")])),
          Spacer(0, 3 * cm), Spacer(0, 2 * cm),
          Paragraph("5.    Análisis energético - antes y después de aplicar medida/s de mejora", tituloPequeno),
          Spacer(0, 0.8 * cm)]
    cab = ["Demanda Calefacc. kWh/m<sup>2</sup>", "Demanda Refrig. kWh/m<sup>2</sup>",
           "Emisiones CO<sub>2</sub> kgCO<sub>2</sub>/ m<sup>2</sup>·año", "Consumo energía primaria kWh/m<sup>2</sup>"]

    def rejilla(n):
        d = [[""] * n for _ in range(9)]
        for k, l in enumerate("ABCDEFG"):
            d[k + 2][0] = l
        return d

    def colocar(d, col, letra, valor):
        f = "ABCDEFG".find(letra) + 1 if letra in list("ABCDEFG") else 8
        if f == 8:
            d[8][col] = Paragraph("-", textoAnalisisEnergetico)
        else:
            d[f + 1][col] = Paragraph(cifra(r[valor]), textoAnalisisEnergetico)

    d = rejilla(9)
    d[0][1] = Paragraph("ANÁLISIS ENERGÉTICO ANUAL SIN MEDIDAS", textoTituloAnalisisEnergetico)
    d[0][5] = Paragraph("ANÁLISIS ENERGÉTICO APLICANDO MEDIDAS DE MEJORA", textoTituloAnalisisEnergetico2)
    for k in range(4):
        d[1][k + 1] = Paragraph(cab[k], textoSubTituloAnalisisEnergetico)
        d[1][k + 5] = Paragraph(cab[k], textoSubTituloAnalisisEnergetico)
    for c, (l, v) in enumerate([("ddaBrutaCal_Antes_nota", "ddaBrutaCal_Antes"), ("ddaBrutaRef_Antes_nota", "ddaBrutaRef_Antes"),
                                ("emisiones_nota", "emisionesProyecto"), ("enPrimNoRen_nota", "enPrimNoRen"),
                                ("ddaBrutaCal_Despues_nota", "ddaBrutaCal_Despues"), ("ddaBrutaRef_Despues_nota", "ddaBrutaRef_Despues"),
                                ("emisiones_nota_rehabilitado", "emisionesRehabilitado"),
                                ("enPrimNoRen_nota_rehabilitado", "enPrimNoRen_rehabilitado")]):
        colocar(d, c + 1, r[l], v)
    S += [Table(d, colWidths=[0.8 * cm] + [2 * cm] * 8, style=TableStyle(tablaResultados)), PageBreak(),
          Spacer(0, 2.4 * cm), Paragraph("6.    Porcentajes de reducción tras aplicar las medidas de mejora", tituloPequeno),
          Spacer(0, 0.8 * cm)]
    d = rejilla(5)
    d[0][1] = Paragraph("% REDUCCIÓN DE DEMANDAS, EMISIONES Y CONSUMO", textoTituloPorcentajeReduccion)
    for k in range(4):
        d[1][k + 1] = Paragraph(cab[k], textoSubTituloAnalisisEnergetico)
    for c, (l, v) in enumerate([("ddaBrutaCal_Despues_nota", "porcReduccionDdaCalBruta"), ("ddaBrutaRef_Despues_nota", "porcReduccionDdaRefBruta"),
                                ("emisiones_nota_rehabilitado", "porcReduccionEmisiones"),
                                ("enPrimNoRen_nota_rehabilitado", "porcReduccionEnPrimNoRen")]):
        colocar(d, c + 1, r[l], v)
    ahorro = ImagenConTexto(str(fijas / "ahorroAnual.png"), "Ahorro ANUAL %d €" % int(r["ahorroAnual"]))
    ahorro.hAlign = "CENTER"
    S += [Spacer(0, 0.8 * cm), Table(d, colWidths=[0.8 * cm] + [4 * cm] * 4, style=TableStyle(tablaResultados2)),
          Spacer(0, 0.8 * cm), Spacer(0, 2.4 * cm), Paragraph("7.    Dato de ahorro económico anual", tituloPequeno),
          Spacer(0, 0.8 * cm), ahorro, Spacer(0, 1.5 * cm), PageBreak(), Spacer(0, 2.4 * cm),
          Paragraph("8.    Sistemas Norv aplicados. Ventajas", tituloPequeno), Spacer(0, 0.8 * cm)]
    az = '<font name="ArialB" color="#222E6A">'
    for i, m in enumerate(mapa["medidas"]):
        if i:
            S += [PageBreak(), Spacer(0, 1.8 * cm)]
        S += [Paragraph("%d. %s" % (i + 1, m["nombreInforme"]), tituloMedidaMejora), Spacer(0, 0.5 * cm),
              Paragraph(m["descripcionInforme"], textoNormal), Spacer(0, 0.5 * cm)]
        im = Image(str(imagenes_medidas / m["imagen"]), width=225, height=172)
        im.hAlign = "CENTER"
        partes = m["nombreProducto"].split("NORV")
        nombre = m["nombreProducto"]
        if len(partes) == 2:
            nombre = ('<font name="ArialB" color="red">NORV</font> %s%s</font>' % (az, partes[1]) if not partes[0] else
                      '<font color="black">%s</font> <font name="ArialB" color="red">NORV</font> %s%s</font>' % (partes[0], az, partes[1]))
        S += [im, Spacer(0, 0.5 * cm),
              Paragraph("%sProducto seleccionado:</font> %s - %s mm - λ: %s" % (az, nombre, m["espesor"], m["conductividad"]), textoNormal),
              Spacer(0, 0.5 * cm)]
        if m["descripcion"]:
            S += [Paragraph("%s<b>Descripción corta del producto:</b></font> %s" % (az, m["descripcion"]), textoNormal),
                  Spacer(0, 0.5 * cm)]
        im = Image(str(imagenes_medidas / m["imagenProducto"]), width=225, height=172)
        im.hAlign = "CENTER"
        S += [im, Spacer(0, 0.5 * cm)]
        if m["url"]:
            S.append(Paragraph("<font name='ArialB' color='#222E6A'>Ficha técnica:</font> <a href='%s' color='blue'>%s</a>" % (m["url"], nombre), textoNormal))
        S += [PageBreak(), Spacer(0, 2.4 * cm), Paragraph(az + "Ventajas:</font>", tituloMedidaMejora),
              Spacer(0, 0.8 * cm), lista(m["ventajasInforme"].split("\n"))]

    portada = ImageReader(str(fijas / "portada.png"))
    cabecera = str(fijas / "cabecera.png")
    legal = "Norv Aislamientos, S.L. - Calle del Ejemplo, 1 - www.norv.example"

    def primera(c, doc):
        c.drawImage(portada, 0, 0, 595, 842)
        pie = Table([[""] * 5, [""] * 5, ["", "  ", "", "", ""]], colWidths=[50, 175, 150, 175, 50],
                    rowHeights=[1, 20, 35], style=TableStyle([("ALIGN", (0, 0), (-1, -1), "CENTER"),
                                                              ("VALIGN", (0, 0), (-1, -1), "MIDDLE")]))
        pie.wrapOn(c, 615, 252.15)
        pie.drawOn(c, -10, 10)

    def siguientes(c, doc):
        im = Image(cabecera, width=60, height=43)
        im.wrapOn(c, 50, 33)
        im.drawOn(c, 500, 760)
        p = Paragraph(legal, textoPiePagina)
        p.wrapOn(c, 350, 33)
        p.drawOn(c, 60, 10)

    doc = SimpleDocTemplate(str(salida), pagesize=A4, leftMargin=1.8 * cm, rightMargin=1.8 * cm,
                            topMargin=1.0 * cm, bottomMargin=2.2 * cm)
    doc.build(S, onFirstPage=primera, onLaterPages=siguientes, canvasmaker=CanvasNumerado)


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--build", default=str(RAIZ / "build"))
    args = a.parse_args()
    build = Path(args.build)
    asegurar_reportlab()
    from PIL import Image as PilImage

    ms_nuestro = nuestro(build)
    mapa = json.loads((RAIZ / "tests" / "fixtures" / "pdf" / "informe-muestra.json").read_text())
    with tempfile.TemporaryDirectory() as d:
        d = Path(d)
        for k, n in enumerate(["tipo_sate.png", "seps.png", "tipo_cubierta_invertida.png", "x034.png",
                               "tipo_trasdosado.png", "teps.png"]):
            PilImage.new("RGB", (450, 344), (int(255 * (0.2 + 0.1 * k)), 102, 153)).save(d / n)
        tiempos = []
        for _ in range(10):
            t0 = time.process_time()
            construir_reportlab(mapa, build / "qv4z" / "Plugins" / "norv", d, d / "reportlab.pdf")
            tiempos.append((time.process_time() - t0) * 1000)
        ms_rl = statistics.median(tiempos)
    print("norv (cairo + pango + qpdf): %.1f ms of processor time" % ms_nuestro)
    print("ReportLab:                   %.1f ms of processor time" % ms_rl)
    print("ReportLab / norv:            %.2f (goal >= %.1f)" % (ms_rl / ms_nuestro, OBJETIVO))
    return 0 if ms_rl >= OBJETIVO * ms_nuestro else 1


if __name__ == "__main__":
    sys.exit(main())
