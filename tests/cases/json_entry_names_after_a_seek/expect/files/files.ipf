.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
Files of the Box BBS
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Gráe
:p.Group: Gráe
:p.2 Areas
:sl compact.
:li.   šbertragung
:li.   Grafik
:esl.
:h2.šbertragung
:p.
:hp2. Group&colon. Gráe,  Name&colon. šbertragung:ehp2.
:i1.šbertragung  {Gráe}
:lines align=left.
:font facename=Courier size=10x10.
ÚÄÄÄÄÄÄÄÄÄÄÄÄÄÄ¿
³ šbertragung   ³
ÀÄÄÄÄÄÄÄÄÄÄÄÄÄÄÙ
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.F0100.ZIP     59264 09-02-95 
:dd.Packs fonts well
:edl.

:h2.Grafik
:p.
:hp2. Group&colon. Gráe,  Name&colon. Grafik:ehp2.
:i1.Grafik  {Gráe}
:lines align=left.
:font facename=Courier size=10x10.
ÚÄÄÄÄÄÄÄÄÄÄÄÄÄÄ¿
³ Grafik        ³
ÀÄÄÄÄÄÄÄÄÄÄÄÄÄÄÙ
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.F0000.ZIP     42506 04-02-92 
:dd.Edits mail well and more mail
:dt.F0001.ZIP       240 06-13-90 
:dd.Plays tunes well
:dt.F0002.ZIP     32629 09-25-90 
:dd.Unpacks tunes fast
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

ÉÍÍÍÍÍÍÍÍÍÍÍÍÍÍ»
º End of list  º
ÈÍÍÍÍÍÍÍÍÍÍÍÍÍÍ¼
:elines.

:euserdoc.